#pragma once
// Which game controller button does which game action: the map a new player
// starts with, the buttons a player may hand out, and the bindings the
// input state is fed. Buttons go by SDL's names ("a", "dpup",
// "leftshoulder", "lefttrigger", ...). A button holds one game action at
// most; the menus keep their own buttons beside the map (A clicks, B goes
// back, the d-pad and the stick move the selection), and the back button
// stays the level's restart and the way out of a wait for a button.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

struct pad_binding {
  std::string action;
  std::string button;

  static void reflect(eng::Reflector<pad_binding>& r);
};

using pad_keymap = std::vector<pad_binding>;

const pad_keymap& default_pad_keymap();
// Every button but "back" (see above) and "guide", which the system keeps.
bool pad_button_assignable(std::string_view button);
// Every action of the default map on its own assignable button.
bool pad_keymap_valid(const pad_keymap& map);
// Gives `action` the button; the action that had it takes the old button of
// `action` in exchange, so no action is left without one. False (and no
// change) when the action is unknown or the button cannot be handed out.
bool bind_pad_button(pad_keymap& map, const std::string& action, const std::string& button);
// "" when the action has none.
std::string pad_button_of(const pad_keymap& map, std::string_view action);
// What the input state is fed: the map and the menus' own buttons.
std::multimap<std::string, std::string, std::less<>> pad_input_bindings(const pad_keymap& map);
// Where an action's button is stored.
std::string pad_store_key(std::string_view action);

}  // namespace grimstep
