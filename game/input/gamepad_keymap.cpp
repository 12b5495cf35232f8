// The gamepad's key map and the colour themes of its face buttons.

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/world.h"
#include "game/input/gamepad.h"

namespace grimstep {

namespace {

// Present: the theme set in the editor stays; absent, pads show the common one.
constexpr const char* kKeptThemeKey = "defult_keymap";
constexpr const char* kCommonTheme = "android";
// The theme of a pad that calls itself a PlayStation one.
constexpr const char* kPlayStationTheme = "playstation";
constexpr std::string_view kPlayStationNames[] = {"PS3", "PS4", "PS5", "DualShock", "DualSense", "PlayStation", "Sony"};

// A mark may stand anywhere in the name, but its case must match: "PS4 pad" is recognised, "ps4
// pad" is not.
bool playstation_pad(std::string_view name) {
  return std::any_of(std::begin(kPlayStationNames), std::end(kPlayStationNames),
                     [&](std::string_view mark) { return name.find(mark) != std::string_view::npos; });
}

}  // namespace

void gamepad::_label::reflect(eng::Reflector<_label>& r) {
  r.field("button", &_label::button).field("text", &_label::text);
}

void gamepad::_color_themes::reflect(eng::Reflector<_color_themes>& r) {
  r.field("name", &_color_themes::name)
      .field("Y", &_color_themes::Y)
      .field("B", &_color_themes::B)
      .field("A", &_color_themes::A)
      .field("X", &_color_themes::X)
      .field("labels", &_color_themes::labels)
      .field("markers", &_color_themes::markers);
}

void gamepad::assign_color_theme(const std::string& name) {
  const auto it = std::find_if(color_themes.begin(), color_themes.end(),
                               [&](const _color_themes& t) { return t.name == name; });
  // An unknown name changes nothing: the theme and the sprites in use stay.
  if (it == color_themes.end()) return;
  theme_ = static_cast<int>(it - color_themes.begin());
  // The theme is already chosen at this point, so one without exactly four sprites still sets the
  // texts and colours and leaves the markers' pictures as they are.
  if (it->markers.size() != kMarkers) return;
  for (size_t k = 0; k < kMarkers; ++k)
    if (eng::Object* marker = markers()[k]->get())
      if (auto* look = marker->get_component<eng::Renderer>()) look->sprite = it->markers[k];
}

void gamepad::start_theme() {
  // A missing store counts like a missing key. set_keymap is settled first because theme_for_pad
  // falls back to it.
  if (!world().store() || !world().store()->has(kKeptThemeKey)) set_keymap = kCommonTheme;
  theme_for_pad();
}

void gamepad::theme_for_pad() {
  assign_color_theme(GPconnected && playstation_pad(GPname) ? kPlayStationTheme : set_keymap);
}

// The look follows the button, not the action: once "attak_up" is bound to "b", it shows the text
// and colour of "b". An action without a binding gives an empty text in white.
gamepad::button_look gamepad::look_of_action(const std::string& action) const {
  const std::string button = pad_button_of(keymap, action);
  button_look look{button, {1, 1, 1, 1}};
  // Covers -1 before the start as well as a theme list that has become shorter than the index.
  if (theme_ < 0 || theme_ >= static_cast<int>(color_themes.size())) return look;
  const _color_themes& theme = color_themes[static_cast<size_t>(theme_)];
  for (const _label& label : theme.labels)
    if (label.button == button) look.text = label.text;
  const std::array<std::pair<std::string_view, eng::Color>, 4> faces = {
      {{"y", theme.Y}, {"b", theme.B}, {"a", theme.A}, {"x", theme.X}}};
  for (const auto& [face, colour] : faces)
    if (button == face) look.colour = colour;
  return look;
}

void gamepad::bind_button(const std::string& action, const std::string& button) {
  // A refused binding stops here, leaving the input state and the store untouched. An accepted one
  // may have swapped two actions, so the whole map is passed on.
  if (!bind_pad_button(keymap, action, button)) return;
  world().input().set_pad_bindings(pad_input_bindings(keymap));
  store_keymap();
}

void gamepad::reset_keymap() {
  keymap = default_pad_keymap();
  world().input().set_pad_bindings(pad_input_bindings(keymap));
  store_keymap();
}

// A stored map that is not whole (a damaged or foreign store) gives way to the default one.
void gamepad::load_keymap() {
  keymap = default_pad_keymap();
  if (const eng::KvStore* store = world().store()) {
    pad_keymap stored = keymap;
    // The default button stands in for a missing key, and the result is judged as a whole. If just
    // "attak_up" is stored, as "b", it collides with the default of "attak_right" and the full
    // default map is used.
    for (pad_binding& b : stored) b.button = store->get_string(pad_store_key(b.action), b.button);
    if (pad_keymap_valid(stored)) keymap = std::move(stored);
  }
  world().input().set_pad_bindings(pad_input_bindings(keymap));
}

void gamepad::store_keymap() {
  eng::KvStore* store = world().store();
  if (!store) return;
  // One batch keeps a swap together; half of it would leave two actions on one button, which
  // load_keymap rejects.
  eng::KvStore::Batch batch = store->batch();
  for (const pad_binding& b : keymap) store->set_string(pad_store_key(b.action), b.button);
  batch.commit();
}

void gamepad::point_finger_at(eng::Object& button) {
  eng::EventSystem* navigation = world().find_first<eng::EventSystem>();
  if (!navigation) return;
  navigation->set_selected(&button);
  // Forgetting the last button makes the next update_finger take this selection as new, even if it
  // was selected before.
  previousButton = {};
  // The press that ended a wait for a button must not click as well.
  UIculldown = kCulldownFrames;
  if (GPconnected) finger_to_button(*navigation, button);
}

}  // namespace grimstep
