/*
 * Runs a short darkening on unscaled time and holds back its button and the gamepad's confirm
 * until that is done. Enabling the object starts it again from the beginning.
 */
#include "game/daily/daily_abiliti_focus.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/input/gamepad.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {
// The darkening starts this far below clear, a short pause before it shows.
constexpr float kStart = -0.5f;
}  // namespace

void daily_abiliti_focus::reflect(eng::Reflector<daily_abiliti_focus>& r) {
  r.field("IM", &daily_abiliti_focus::IM)
      .field("BTN", &daily_abiliti_focus::BTN)
      .field("phase", &daily_abiliti_focus::phase)
      .field("TH", &daily_abiliti_focus::TH);
}

void daily_abiliti_focus::on_create() { on_enable(); }

void daily_abiliti_focus::on_enable() {
  if (IM) IM->colour = {0, 0, 0, 0};
  phase = kStart;
  if (BTN) BTN->set_active(false);
}

void daily_abiliti_focus::on_update() {
  if (phase < TH) {
    // With the default TH, phase climbs from -0.5 to 0.7 in 1.2 s, and the image stays clear for
    // the first 0.5 s because negative values clamp to alpha 0. Clamping to TH makes phase land
    // exactly on it, so this branch ends and the button is switched on once.
    phase = std::clamp(phase + world().time().unscaled_delta, kStart, TH);
    if (IM) IM->colour = {0, 0, 0, std::clamp(phase, 0.0f, 1.0f)};
    if (phase >= TH && BTN) BTN->set_active(true);
    return;
  }
  const gamepad* pad = world().find_first<gamepad>();
  if (pad && pad->GPconnected && world().input().action_pressed("confirm") && G::NUI)
    G::NUI->show_group("select_hero_help");
}

}  // namespace grimstep
