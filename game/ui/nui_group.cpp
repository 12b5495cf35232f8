/*
 * Shows and hides one screen's elements and scales them in and out. The manager calls show() and
 * hide(); a group's own update then compares its name with the manager's cur_group, and runs the
 * grow-in while it is current and the shrink-out once it is not. Both share phase, which runs from
 * 0 to 1: show() resets it, grow_in raises it, and shrink_out lowers it until 0 ends its work.
 */
#include "game/ui/nui_group.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/ui/nui.h"
#include "game/ui/nui_element.h"

namespace grimstep {

namespace {

// The player asked for less motion: panels appear and go without bouncing.
bool motion_reduced() { return ask(signals().motion_reduced_asked); }

}  // namespace

void nui_group::reflect(eng::Reflector<nui_group>& r) {
  r.field("click_sound", &nui_group::click_sound)
      .field("rescale_start", &nui_group::rescale_start)
      .field("ignor_rescale", &nui_group::ignor_rescale)
      .field("phase", &nui_group::phase)
      .field("GP_start_from_button", &nui_group::GP_start_from_button)
      .field("visible_finger", &nui_group::visible_finger)
      .field("enable_input_module", &nui_group::enable_input_module)
      .field("nui_elements", &nui_group::nui_elements)
      .field("start_event", &nui_group::start_event)
      .field("update_event", &nui_group::update_event)
      .field("end_event", &nui_group::end_event)
      .field("rescale_end", &nui_group::rescale_end)
      .field("back_button", &nui_group::back_button)
      .method("show", &nui_group::show)
      .method("hide", &nui_group::hide);
}

void nui_group::on_create() { hide(); }

void nui_group::show() {
  nui* ui = G::NUI;
  // Normal speed: a randomised one would draw from the game's one random
  // generator, and a screen switch must not change how a seeded game plays.
  if (click_sound && ui && !ui->last_group.empty() && G::GAME) G::GAME->play_sound("click", false, false);
  phase = 0;
  for (eng::Object* element : live_elements()) {
    // The mark has to be set again, or the element's next update would switch it off.
    if (auto* mark = element->get_component<nui_element>()) mark->status = true;
    element->set_active(true);
  }
  signals().screen_shown.emit(name(), visible_finger);
  // Keys and a gamepad choose among this screen's buttons, starting afresh;
  // on the board they steer the hero instead.
  if (auto* navigation = world().find_first<eng::EventSystem>()) {
    navigation->set_selected(nullptr);
    navigation->enabled_navigation = enable_input_module;
  }
  start_event.invoke();
}

void nui_group::hide() {
  for (eng::Object* element : live_elements()) {
    // A marked element stays active for now, which gives shrink_out the chance to set its status
    // again and keep it up while it shrinks.
    if (auto* mark = element->get_component<nui_element>())
      mark->status = false;
    else
      element->set_active(false);
  }
}

std::vector<eng::Object*> nui_group::live_elements() {
  // Gone references leave first, so the pointers handed out are not null.
  eng::drop_gone(nui_elements);
  std::vector<eng::Object*> out;
  for (const auto& element : nui_elements) out.push_back(element.get());
  return out;
}

bool nui_group::is_current() const { return G::NUI && G::NUI->cur_group == name(); }

void nui_group::on_update() {
  grow_in();
  nui* ui = G::NUI;
  // A growing group takes a cancel only past phase 0.5, about 0.17 s after starting from 0.
  // previous_group changes cur_group, so the shrink_out below can begin in this same update.
  if (back_button && ui && ui->cur_group_S.get() == this && ask(signals().ui_cancel_asked) &&
      (ignor_rescale || !rescale_start || phase > kBackAfterPhase))
    ui->previous_group();
  shrink_out();
}

void nui_group::grow_in() {
  if (ignor_rescale || phase >= 1 || !is_current()) return;
  // At 3 units a second a full grow-in takes a third of a second; without rescale_start the phase
  // goes to 1 in one step.
  phase = rescale_start ? std::clamp(phase + kRescaleSpeed * world().time().unscaled_delta, 0.f, 1.f) : 1.f;
  if (motion_reduced())
    scale_elements(1, 1);
  else if (G::GAME)
    scale_elements(G::GAME->curves.NUIgroup_scx.evaluate(phase), G::GAME->curves.NUIgroup_scy.evaluate(phase));
}

void nui_group::shrink_out() {
  if (!rescale_end || phase <= 0 || is_current()) return;
  phase = std::clamp(phase - kRescaleSpeed * world().time().unscaled_delta, 0.f, 1.f);
  // With 0.04 s frames the phase goes 1, 0.88, 0.76 and then 0.64, which snaps to 0. A group left
  // before it grew to 0.75 closes in its first step.
  if (phase < kShrinkSnap) phase = 0;
  const bool open = phase > 0;
  if (G::NUI) G::NUI->screen_holder_enable(open);
  for (eng::Object* element : live_elements()) {
    if (auto* mark = element->get_component<nui_element>()) mark->status = open;
    element->set_active(open);
  }
  if (motion_reduced())
    scale_elements(1, 1);
  else if (G::GAME)
    scale_elements(G::GAME->curves.NUIgroup_scx_end.evaluate(phase), G::GAME->curves.NUIgroup_scy_end.evaluate(phase));
}

void nui_group::scale_elements(float sx, float sy) {
  for (eng::Object* element : live_elements()) element->set_local_scale({sx, sy, 1});
}

}  // namespace grimstep
