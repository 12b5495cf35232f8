// The settings switches bound to the settings and controls screens, the
// comfort options and the player's own keys. Every switch tells the screens
// (settings_changed) and stores the settings at once.

#include <map>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"

namespace grimstep {

namespace {

// Carries each settings change from a field of the player to the screens and the store, and to the
// platform where the window or the input is involved. Methods change the field first, apply it if
// needed, and end here, so listeners and the save both see the new value. Key bindings are kept as
// a list by action and turned into a map by key for the input. Full screen also flows the other
// way, from the window back to the field.
void settings_switched() {
  signals().settings_changed.emit();
  if (G::SL) G::SL->save_sets();
}

}  // namespace

void player::_key_binding::reflect(eng::Reflector<_key_binding>& r) {
  r.field("action", &_key_binding::action).field("key", &_key_binding::key);
}

// Unbound actions keep an entry with an empty key, because bind_key only fills existing entries
// and adds none.
std::vector<player::_key_binding> player::default_key_bindings() {
  return {{"move_up", "w"}, {"move_down", "s"}, {"move_left", "a"}, {"move_right", "d"},
          {"item_1", ""},   {"item_2", ""},     {"item_3", ""}};
}

std::string player::bound_key(const std::string& action) const {
  for (const _key_binding& b : key_bindings)
    if (b.action == action) return b.key;
  return "";
}

// Binding "w" to "item_1" on the defaults gives item_1 the key and leaves move_up with "". An
// empty key unbinds the action and leaves the others as they were.
void player::bind_key(const std::string& action, const std::string& key) {
  for (_key_binding& b : key_bindings) {
    if (b.action == action)
      b.key = key;
    else if (b.key == key)
      b.key.clear();  // one key, one action
  }
  apply_key_bindings();
  settings_switched();
}

void player::reset_key_bindings() {
  key_bindings = default_key_bindings();
  apply_key_bindings();
  settings_switched();
}

void player::apply_key_bindings() {
  std::map<std::string, std::string, std::less<>> key_to_action;
  // Empty keys are skipped, or all unbound actions would collide under "". If two entries held the
  // same key, the later one would win.
  for (const _key_binding& b : key_bindings)
    if (!b.key.empty()) key_to_action[b.key] = b.action;
  world().input().set_key_bindings(std::move(key_to_action));
}

void player::enable_Dpad(bool enable) {
  enable_dpad = enable;
  settings_switched();
}

void player::switch_hold_screen_orintation() {
  if (hold_orientation <= 0)
    hold_orientation = world().screen().orientation() == eng::Orientation::Landscape ? 1 : 2;
  else
    hold_orientation = 0;
  apply_screen_orintation();
  settings_switched();
}

void player::apply_screen_orintation() {
  eng::Screen& screen = world().screen();
  screen.auto_rotate = true;
  // 0 allows both directions, 1 only landscape, 2 only portrait.
  screen.rotate_to_landscape = hold_orientation != 2;
  screen.rotate_to_portrait = hold_orientation != 1;
  const eng::Orientation locked =
      hold_orientation == 1 ? eng::Orientation::Landscape : eng::Orientation::Portrait;
  if (hold_orientation > 0 && screen.orientation() != locked) screen.requested = locked;
}

void player::switch_sound() {
  enable_sound = !enable_sound;
  settings_switched();
}

void player::switch_music() {
  enable_music = !enable_music;
  settings_switched();
}

void player::switch_shake() {
  enable_shake = !enable_shake;
  settings_switched();
}

void player::switch_motion() {
  reduce_motion = !reduce_motion;
  settings_switched();
}

void player::switch_analytics() {
  enable_analytics = !enable_analytics;
  settings_switched();
}

void player::switch_full_screen() {
  full_screen = !full_screen;
  // The window must follow the flag at once, or on_update would find them different and turn the
  // flag back.
  apply_full_screen();
  settings_switched();
}

void player::flip_screen_control_pos() {
  flip_control = !flip_control;
  settings_switched();
}

void player::apply_full_screen() { world().screen().full_screen = full_screen; }

void player::on_update() {
  // Once the field is copied the two agree, so a change made in the window is announced and saved
  // once, not on every update.
  if (world().screen().full_screen == full_screen) return;
  full_screen = world().screen().full_screen;
  settings_switched();
}

}  // namespace grimstep
