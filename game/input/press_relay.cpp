/*
 * Pairs each press with one release through pressed_. A press starts only if the pointer lands on
 * this object's own button, but its end is taken from the pointer alone.
 */
#include "game/input/press_relay.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/input/pointer.h"

namespace grimstep {

void press_relay::reflect(eng::Reflector<press_relay>& r) {
  r.field("on_press", &press_relay::on_press).field("on_release", &press_relay::on_release);
}

void press_relay::on_late_update() {
  const eng::InputState& in = world().input();
  if (!pressed_ && pointer_began(in)) {
    const eng::Button* hit = eng::EventSystem::button_at(world(), pointer_at(in));
    if (hit && hit->object() == object()) {
      // Set before the call, so an action that disables this object still gets its release from
      // on_disable.
      pressed_ = true;
      on_press.invoke();
    }
  } else if (pressed_ && !pointer_held(in)) {
    pressed_ = false;
    on_release.invoke();
  }
}

// An object switched off in mid-press would otherwise leave its press without an end.
void press_relay::on_disable() {
  if (!pressed_) return;
  pressed_ = false;
  on_release.invoke();
}

}  // namespace grimstep
