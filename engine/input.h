#pragma once
// Input state for one frame, fed by the front end or by a script. Game code
// only ever reads this; it never talks to a device.
//
// Buttons (keys, the pointer, actions) keep three things: held, pressed this
// frame and released this frame. Events that arrive between two frames are
// seen by the next one; a press and release that both arrive before it
// still count as pressed (and released) in it, though the button is no
// longer held. The world clears the edges at the end of every frame.
//
// Key names are lower case: letters "a".."z", digits "0".."9", "left",
// "right", "up", "down", "space", "return", "escape", "tab", "backspace",
// "shift", "ctrl", "alt" and so on. The back key of phones arrives as
// "escape". Pointer and touch positions are screen pixels, origin at the
// top-left corner, y growing downwards.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace eng {

// One button's state and edges.
struct ButtonState {
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  // Went up again before the frame that saw it go down was over: a quick tap
  // still holds for that one frame, so code that reads "held" sees it, and
  // is let go of when the frame ends.
  bool release_pending = false;

  // A repeated "down" while held, or "up" while not held, changes nothing.
  void feed(bool down);
  void end_frame();
  bool idle() const { return !held && !pressed && !released && !release_pending; }
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  // The key that means "back": escape on desktops, the back key on phones.
  static constexpr std::string_view kBackKey = "escape";
  // The mouse's right button, held like a key (a drag with it pans the board).
  static constexpr std::string_view kPanKey = "mouse_right";

  // Feeding.
  void key_event(std::string_view name, bool down);
  // Moves the pointer and presses or releases it there.
  void pointer_event(Vec2 position, bool down);
  void set_pointer_position(Vec2 position);
  // Wheel or two-finger scroll, in notches; adds up until the end of the frame.
  void scroll_event(Vec2 delta);
  // Starts, moves or ends the touch `id`. An unknown id starts a new touch.
  void touch_event(int id, Vec2 position, TouchPhase phase);
  void set_action(std::string_view name, bool held);
  // Clamped to [-1, 1]; stays until set again.
  void set_axis(std::string_view name, float value);
  void set_controllers(std::vector<std::string> names);
  // The keys the player chose for actions, key name to action name; the
  // front end feeds a bound key as its action as well.
  void set_key_bindings(std::map<std::string, std::string, std::less<>> key_to_action) {
    key_bindings_ = std::move(key_to_action);
  }
  // A game controller's button, by SDL's name ("a", "dpup", "leftshoulder",
  // "lefttrigger", ...): it holds the actions the game bound it to.
  void pad_button_event(std::string_view button, bool down);
  // The game's key map of the controller: button name to the actions it
  // holds. A button held across a change lets go of what its press held.
  void set_pad_bindings(std::multimap<std::string, std::string, std::less<>> button_to_actions) {
    pad_bindings_ = std::move(button_to_actions);
  }
  // Lets go of everything, with release edges, as when the window loses focus.
  void release_all();

  // Reading.
  bool key(std::string_view name) const { return button(keys_, name).held; }
  bool key_pressed(std::string_view name) const { return button(keys_, name).pressed; }
  bool key_released(std::string_view name) const { return button(keys_, name).released; }
  bool any_key_pressed() const;
  bool back_pressed() const { return key_pressed(kBackKey); }
  bool pointer_down() const { return pointer_.held; }
  bool pointer_pressed() const { return pointer_.pressed; }
  bool pointer_released() const { return pointer_.released; }
  Vec2 pointer_position() const { return pointer_position_; }
  Vec2 scroll_delta() const { return scroll_; }
  size_t touch_count() const { return touches_.size(); }
  const Touch& touch(size_t i) const { return touches_[i]; }
  // nullptr when no touch has that id.
  const Touch* find_touch(int id) const;
  bool action(std::string_view name) const { return button(actions_, name).held; }
  bool action_pressed(std::string_view name) const { return button(actions_, name).pressed; }
  bool action_released(std::string_view name) const { return button(actions_, name).released; }
  float axis(std::string_view name) const;  // 0 when never set
  const std::vector<std::string>& controllers() const { return controllers_; }
  // The action the key is bound to, "" when none.
  std::string_view bound_action(std::string_view key) const;
  // The keys that went down this frame, by name.
  std::vector<std::string> keys_pressed() const { return pressed_names(keys_); }
  bool pad_button(std::string_view name) const { return button(pad_buttons_, name).held; }
  // The controller buttons that went down this frame, by name.
  std::vector<std::string> pad_buttons_pressed() const { return pressed_names(pad_buttons_); }

  // Clears the "this frame" edges; the world calls it at the end of a frame.
  // Ended touches are dropped and the others become stationary.
  void end_frame();

 private:
  using Buttons = std::map<std::string, ButtonState, std::less<>>;
  static const ButtonState& button(const Buttons& set, std::string_view name);
  static void feed(Buttons& set, std::string_view name, bool down);
  static void end_frame(Buttons& set);
  static void release_all(Buttons& set);
  static std::vector<std::string> pressed_names(const Buttons& set);

  Buttons keys_;
  Buttons actions_;
  ButtonState pointer_;
  Vec2 pointer_position_;
  Vec2 scroll_;
  std::vector<Touch> touches_;
  std::map<std::string, float, std::less<>> axes_;
  std::vector<std::string> controllers_;
  std::map<std::string, std::string, std::less<>> key_bindings_;
  Buttons pad_buttons_;
  std::multimap<std::string, std::string, std::less<>> pad_bindings_;
  // The actions each held controller button holds.
  std::map<std::string, std::set<std::string>, std::less<>> pad_holds_;
};

}  // namespace eng
