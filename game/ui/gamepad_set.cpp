#include "game/ui/gamepad_set.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/input/gamepad.h"
#include "game/input/pad_keymap.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"

namespace grimstep {

namespace {

// The pad's button that gives up a wait; it cannot be handed out.
constexpr const char* kGiveUpButton = "back";

gamepad* pad(eng::World& world) { return world.find_first<gamepad>(true); }

void switch_navigation(eng::World& world, bool on) {
  if (auto* navigation = world.find_first<eng::EventSystem>(true)) navigation->set_enabled(on);
}

}  // namespace

void gamepad_set::_key::reflect(eng::Reflector<_key>& r) {
  r.field("action", &_key::action).field("key", &_key::key);
}

void gamepad_set::reflect(eng::Reflector<gamepad_set>& r) {
  r.field("keys", &gamepad_set::keys)
      .field("wait_key_GO", &gamepad_set::wait_key_GO)
      .method("select_gamepad_key", &gamepad_set::select_gamepad_key)
      .method("cansel_select_gamepad_key", &gamepad_set::cansel_select_gamepad_key)
      .method("repaint_gamepad_set", &gamepad_set::repaint_gamepad_set)
      .method("reset_gamepad_keys", &gamepad_set::reset_gamepad_keys);
}

void gamepad_set::select_gamepad_key(const std::string& target_key) {
  set_shown(wait_key_GO, true);
  gamepad* gp = pad(world());
  eng::EventSystem* navigation = world().find_first<eng::EventSystem>(true);
  // A row clicked with the mouse or the keys is the row to come back to as well.
  old_finger_target = gp && gp->finger_target ? gp->finger_target
                      : navigation          ? eng::Ref<eng::Object>(navigation->selected())
                                            : eng::Ref<eng::Object>();
  if (gp) {
    gp->finger_target = {};
    gp->finger_hide();
  }
  select_key = target_key;
  switch_navigation(world(), false);
  _wait = 0;
  for (const _key& row : keys)
    if (row.action == target_key) set_text(row.key, "?");
}

void gamepad_set::cansel_select_gamepad_key() {
  switch_navigation(world(), true);
  if (G::NUI) G::NUI->previous_group();
}

void gamepad_set::repaint_gamepad_set() {
  // A wait that ends however it ends (leaving the screen too) gives the menus back.
  if (!select_key.empty()) switch_navigation(world(), true);
  set_shown(wait_key_GO, false);
  old_finger_target = {};
  select_key.clear();
  paint_rows();
}

void gamepad_set::reset_gamepad_keys() {
  if (gamepad* gp = pad(world())) gp->reset_keymap();
  paint_rows();
}

// The family sits on its screen's root, beside the screen's group.
void gamepad_set::on_update() {
  const nui_group* screen = object()->get_component<nui_group>();
  if (screen && G::NUI && G::NUI->cur_group_S.get() == screen) update_gamepad_set();
}

void gamepad_set::update_gamepad_set() {
  if (select_key.empty()) {
    paint_rows();  // the theme follows the pad in hand
    return;
  }
  if (_wait < kWaitFrames) {
    ++_wait;
    return;
  }
  // A click anywhere gives up as well: the mouse has nothing else to do while the menus wait.
  if (world().input().pointer_pressed()) {
    end_wait();
    return;
  }
  for (const std::string& button : world().input().pad_buttons_pressed()) {
    if (button != kGiveUpButton) {
      if (!pad_button_assignable(button)) continue;  // the system's own
      if (gamepad* gp = pad(world())) gp->bind_button(select_key, button);
    }
    end_wait();
    return;
  }
}

void gamepad_set::end_wait() {
  eng::Ref<eng::Object> row = old_finger_target;
  repaint_gamepad_set();
  gamepad* gp = pad(world());
  if (gp && row) gp->point_finger_at(*row);
}

void gamepad_set::paint_rows() {
  const gamepad* gp = pad(world());
  if (!gp) return;
  for (const _key& row : keys) {
    if (!row.key || row.action == select_key) continue;
    const gamepad::button_look look = gp->look_of_action(row.action);
    row.key->set_text(look.text);
    row.key->colour = look.colour;
  }
}

}  // namespace grimstep
