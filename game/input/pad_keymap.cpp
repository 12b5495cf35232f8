/*
 * Keeps the map from game actions to controller buttons as a list of pairs and converts it for the
 * input state and the store. The default map doubles as the list of required actions, against
 * which validation checks a stored map. Binding swaps buttons so that a valid map stays valid.
 */
#include "game/input/pad_keymap.h"

#include <algorithm>
#include <set>

#include "engine/reflect.h"

namespace grimstep {

namespace {

// Buttons that mean one thing whatever the map says.
constexpr std::string_view kKeptButtons[] = {"back", "guide"};

pad_binding* find_action(pad_keymap& map, std::string_view action) {
  const auto it = std::find_if(map.begin(), map.end(), [&](const pad_binding& b) { return b.action == action; });
  return it == map.end() ? nullptr : &*it;
}

}  // namespace

void pad_binding::reflect(eng::Reflector<pad_binding>& r) {
  r.field("action", &pad_binding::action).field("button", &pad_binding::button);
}

const pad_keymap& default_pad_keymap() {
  static const pad_keymap kDefault = {
      {"move_up", "dpup"},         {"move_down", "dpdown"},        {"move_left", "dpleft"},
      {"move_right", "dpright"},   {"attak_up", "y"},              {"attak_right", "b"},
      {"attak_down", "a"},         {"attak_left", "x"},            {"prev_item", "leftshoulder"},
      {"next_item", "rightshoulder"}, {"pause", "start"},
  };
  return kDefault;
}

bool pad_button_assignable(std::string_view button) {
  return !button.empty() && std::find(std::begin(kKeptButtons), std::end(kKeptButtons), button) == std::end(kKeptButtons);
}

bool pad_keymap_valid(const pad_keymap& map) {
  if (map.size() != default_pad_keymap().size()) return false;
  std::set<std::string> buttons;
  for (const pad_binding& wanted : default_pad_keymap()) {
    const std::string button = pad_button_of(map, wanted.action);
    // Insertion fails on a button already seen, so sharing is refused; an absent action yields an
    // empty name, which is not assignable.
    if (!pad_button_assignable(button) || !buttons.insert(button).second) return false;
  }
  return true;
}

bool bind_pad_button(pad_keymap& map, const std::string& action, const std::string& button) {
  pad_binding* taker = find_action(map, action);
  if (!taker || !pad_button_assignable(button)) return false;
  // Runs while the taker still has its old button. Binding "attak_up" to "b" in the default map
  // hands "y" to "attak_right".
  for (pad_binding& other : map)
    if (&other != taker && other.button == button) other.button = taker->button;
  taker->button = button;
  return true;
}

std::string pad_button_of(const pad_keymap& map, std::string_view action) {
  for (const pad_binding& b : map)
    if (b.action == action) return b.button;
  return {};
}

std::multimap<std::string, std::string, std::less<>> pad_input_bindings(const pad_keymap& map) {
  // These three are added whatever the map says, so menus keep working after a rebind. A multimap
  // is needed because a button can carry two actions: by default "a" is both "confirm" and
  // "attak_down".
  std::multimap<std::string, std::string, std::less<>> out = {
      {"a", "confirm"}, {"b", "UICancel"}, {"back", "restart"}};
  for (const pad_binding& b : map) out.emplace(b.button, b.action);
  return out;
}

std::string pad_store_key(std::string_view action) { return "pad_" + std::string(action); }

}  // namespace grimstep
