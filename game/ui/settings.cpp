/*
 * Shows the player's stored settings on several screens and passes changes back to the player
 * object. The switches don't touch their marks: they call the player, and the settings_changed
 * subscription made in on_create redraws the marks, steering buttons, key rows and HUD side
 * together. Without a player, the switches do nothing and the marks stay as they were. Binding a
 * key spans frames: select_keyboard_key stores the action and the frame, on_update waits for a
 * later frame, and take_awaited_key binds a key or cancels.
 */
#include "game/ui/settings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/ui/menu_widgets.h"

namespace grimstep {

namespace {

// Keys that keep their own meaning whatever the player binds: the arrows and
// the number keys move and pick items, the others open screens, restart,
// zoom and fit the board or switch full screen.
constexpr std::string_view kFixedKeys[] = {
    "up",   "down", "left", "right", "1",   "2",   "3",      "r",        "q",        "c",
    "home", "=",    "+",    "-",     "f11", "tab", "return", "keypad +", "keypad -", "escape"};

// The match is exact and case-sensitive, so a key has to arrive spelled as in the list, such as
// "f11", to count as fixed.
bool fixed_key(std::string_view key) {
  return std::find(std::begin(kFixedKeys), std::end(kFixedKeys), key) != std::end(kFixedKeys);
}

// A key's name as the keys screen shows it: "W", "Space", "F5"; "-" for none.
std::string shown_key(std::string key) {
  if (key.empty()) return "-";
  // Only the first character is raised, so "keypad +" becomes "Keypad +". The cast to unsigned
  // char is needed because std::toupper is undefined for negative values other than EOF.
  key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

// Moves a widget to the other side of its parent, mirrored about its centre line.
void mirror_side(eng::RectTransform& widget) {
  // The left anchor is saved first because the next line overwrites it while the right anchor
  // still needs it. Anchors 0.1 to 0.3 become 0.7 to 0.9, a pivot of 0 becomes 1, and an x of 40
  // becomes -40. Mirroring a second time brings the widget back, apart from rounding.
  const float left = widget.anchor_min.x;
  widget.anchor_min.x = 1 - widget.anchor_max.x;
  widget.anchor_max.x = 1 - left;
  widget.pivot.x = 1 - widget.pivot.x;
  eng::Object& o = *widget.object();
  eng::Vec3 at = o.local_position();
  at.x = -at.x;
  o.set_local_position(at);
}

// Exactly one mark of the pair is asked to show, so a switch never displays both states or neither
// when both marks are set.
void show_switch(const eng::Ref<eng::Object>& on, const eng::Ref<eng::Object>& off, bool state) {
  set_shown(on, state);
  set_shown(off, !state);
}

}  // namespace

void settings::_sets_screen::reflect(eng::Reflector<_sets_screen>& r) {
  r.field("music_on", &_sets_screen::music_on)
      .field("music_off", &_sets_screen::music_off)
      .field("sound_on", &_sets_screen::sound_on)
      .field("sound_off", &_sets_screen::sound_off)
      .field("shake_on", &_sets_screen::shake_on)
      .field("shake_off", &_sets_screen::shake_off)
      .field("motion_on", &_sets_screen::motion_on)
      .field("motion_off", &_sets_screen::motion_off)
      .field("full_screen_on", &_sets_screen::full_screen_on)
      .field("full_screen_off", &_sets_screen::full_screen_off)
      .field("analytics_on", &_sets_screen::analytics_on)
      .field("analytics_off", &_sets_screen::analytics_off);
}

void settings::_controls::reflect(eng::Reflector<_controls>& r) {
  r.field("swiper", &_controls::swiper)
      .field("Dpad", &_controls::Dpad)
      .field("flip_on", &_controls::flip_on)
      .field("flip_off", &_controls::flip_off);
}

void settings::_key_row::reflect(eng::Reflector<_key_row>& r) {
  r.field("action", &_key_row::action).field("key", &_key_row::key);
}

void settings::reflect(eng::Reflector<settings>& r) {
  r.field("sets_screen", &settings::sets_screen)
      .field("controls", &settings::controls)
      .field("select_lang_screen_langs", &settings::select_lang_screen_langs)
      .field("screen_control", &settings::screen_control)
      .field("key_rows", &settings::key_rows)
      .field("wait_key_GO", &settings::wait_key_GO)
      .method("start_sets_screen", &settings::start_sets_screen)
      .method("switch_sound", &settings::switch_sound)
      .method("switch_music", &settings::switch_music)
      .method("switch_shake", &settings::switch_shake)
      .method("switch_motion", &settings::switch_motion)
      .method("switch_full_screen", &settings::switch_full_screen)
      .method("switch_analytics", &settings::switch_analytics)
      .method("start_controls", &settings::start_controls)
      .method("enable_Dpad", &settings::enable_Dpad)
      .method("flip_screen_control_pos", &settings::flip_screen_control_pos)
      .method("update_select_lang_screen_langs", &settings::update_select_lang_screen_langs)
      .method("start_keys_screen", &settings::start_keys_screen)
      .method("select_keyboard_key", &settings::select_keyboard_key)
      .method("reset_keys", &settings::reset_keys);
}

// Every change shows at once, whoever made it (a switch here, F11 in the window).
void settings::on_create() {
  screen_component::on_create();
  settings_changed_ = signals().settings_changed.subscribe([this] {
    // Only the instance that is the current singleton reacts; another settings object that is
    // still subscribed leaves the screens alone.
    if (instance() != this) return;
    start_sets_screen();
    start_controls();
    start_keys_screen();
    update_screen_control_pos();
  });
}

// Applies a mirror setting the player already has at the start, without waiting for a
// settings_changed signal.
void settings::on_start() { update_screen_control_pos(); }

void settings::start_sets_screen() {
  const player* pl = G::PL;
  if (!pl) return;
  show_switch(sets_screen.sound_on, sets_screen.sound_off, pl->enable_sound);
  show_switch(sets_screen.music_on, sets_screen.music_off, pl->enable_music);
  show_switch(sets_screen.shake_on, sets_screen.shake_off, pl->enable_shake);
  show_switch(sets_screen.motion_on, sets_screen.motion_off, pl->reduce_motion);
  show_switch(sets_screen.full_screen_on, sets_screen.full_screen_off, pl->full_screen);
  show_switch(sets_screen.analytics_on, sets_screen.analytics_off, pl->enable_analytics);
}

void settings::switch_sound() {
  if (G::PL) G::PL->switch_sound();
}

void settings::switch_music() {
  if (G::PL) G::PL->switch_music();
}

void settings::switch_shake() {
  if (G::PL) G::PL->switch_shake();
}

void settings::switch_motion() {
  if (G::PL) G::PL->switch_motion();
}

void settings::switch_full_screen() {
  if (G::PL) G::PL->switch_full_screen();
}

void settings::switch_analytics() {
  if (G::PL) G::PL->switch_analytics();
}

void settings::start_controls() {
  const player* pl = G::PL;
  if (!pl) return;
  // The two buttons get opposite states: with the d-pad enabled, swiper can be pressed and Dpad
  // cannot, so a press always picks the other scheme.
  set_interactable(controls.swiper, pl->enable_dpad);
  set_interactable(controls.Dpad, !pl->enable_dpad);
  show_switch(controls.flip_on, controls.flip_off, pl->flip_control);
}

void settings::enable_Dpad(bool enable) {
  if (G::PL) G::PL->enable_Dpad(enable);
}

void settings::flip_screen_control_pos() {
  if (G::PL) G::PL->flip_screen_control_pos();
}

void settings::update_screen_control_pos() {
  // Having no player counts as not mirrored, so controls that were mirrored before go back to
  // their first side.
  const bool wanted = G::PL && G::PL->flip_control;
  // This runs on every settings change, even one about sound, and mirroring undoes itself when
  // repeated. Without this test each unrelated change would flip the controls. The flag starts as
  // false, so the widgets must start out in their unmirrored places.
  if (wanted == controls_mirrored_) return;
  controls_mirrored_ = wanted;
  for (const eng::Ref<eng::RectTransform>& widget : screen_control)
    if (widget) mirror_side(*widget);
}

void settings::update_select_lang_screen_langs() {
  // The language in use is found through its own table's "lang_short" text, so a button's object
  // name must equal that text exactly to be disabled.
  const std::string in_use = localized("lang_short");
  for (const eng::Ref<eng::Button>& button : select_lang_screen_langs)
    if (button) button->set_interactable(button->object()->name() != in_use);
}

void settings::start_keys_screen() {
  // Clearing the action is what ends the wait, since on_update reads keys only while it is
  // non-empty. It comes before the player check, so a wait ends even when there is no player.
  select_key.clear();
  set_shown(wait_key_GO, false);
  const player* pl = G::PL;
  if (!pl) return;
  for (const _key_row& row : key_rows) {
    // An action with no key bound gives an empty name, which the row shows as "-".
    set_text(row.key, shown_key(pl->bound_key(row.action)));
  }
}

void settings::select_keyboard_key(const std::string& action) {
  select_key = action;
  // Keys are read only in a later frame: a request made in frame 100 is first answered in frame
  // 101. A key press that itself chose the row is therefore not taken as the new binding.
  awaiting_since_ = world().time().frame;
  set_shown(wait_key_GO, true);
  for (const _key_row& row : key_rows)
    if (row.action == action) set_text(row.key, "?");
}

void settings::reset_keys() {
  if (G::PL) G::PL->reset_key_bindings();
}

void settings::on_update() {
  if (!select_key.empty() && world().time().frame > awaiting_since_) take_awaited_key();
}

void settings::take_awaited_key() {
  for (const std::string& key : world().input().keys_pressed()) {
    // Cancelling is tested before the fixed keys, because escape is also in that list and would
    // otherwise be skipped. The redraw puts the old key back in place of the "?".
    if (key == eng::InputState::kBackKey) {
      start_keys_screen();
      return;
    }
    // A fixed key is passed over without ending the wait, so the prompt stays up until a usable
    // key or escape comes. If several keys went down in one frame, the first usable one in the
    // list wins.
    if (fixed_key(key)) continue;
    if (G::PL) G::PL->bind_key(select_key, key);  // the change shows the keys anew
    // Ends the wait and hides the prompt even when there is no player to bind the key for.
    start_keys_screen();
    return;
  }
}

}  // namespace grimstep
