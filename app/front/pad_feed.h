#pragma once
// Game controllers through SDL's game controller API into the engine's input
// state, as its buttons and the axes the game asks for. SDL's own mapping
// database names the buttons of known pads; SDL_GAMECONTROLLERCONFIG (and
// SDL_GAMECONTROLLERCONFIG_FILE) add or override mappings, read by SDL when
// the controller subsystem starts. Controllers come and go while the game
// runs; the engine's list of controller names always says which are there.
//
// Every button arrives as itself, by SDL's name ("a", "dpup", "start", ...),
// and the triggers as the buttons "lefttrigger" and "righttrigger" once
// pulled halfway; the game's key map (eng::InputState::set_pad_bindings)
// says which actions each one holds. What stays with the front end:
//   left stick     the axes move_horizontal / move_vertical, and the UI axes
//   d-pad          the UI axes too, whatever it is bound to on the board

#include <SDL.h>

#include <map>
#include <string>

namespace eng {
class InputState;
}

namespace front {

class PadFeed {
 public:
  PadFeed() = default;
  PadFeed(const PadFeed&) = delete;
  PadFeed& operator=(const PadFeed&) = delete;
  ~PadFeed();

  // Feeds one controller event; false when it is none.
  bool feed(const SDL_Event& event, eng::InputState& input);

 private:
  void open(int device_index, eng::InputState& input);
  void close(SDL_JoystickID id, eng::InputState& input);
  void publish_names(eng::InputState& input) const;
  void feed_axis(const SDL_ControllerAxisEvent& axis, eng::InputState& input);
  void feed_ui_axes(eng::InputState& input) const;
  void feed_trigger(const char* name, Sint16 raw, bool& pulled, eng::InputState& input);

  std::map<SDL_JoystickID, SDL_GameController*> open_;
  // The d-pad and the stick both steer the menus: the UI axes take whichever is off centre.
  float stick_x_ = 0, stick_y_ = 0;
  int dpad_x_ = 0, dpad_y_ = 0;
  bool left_trigger_ = false, right_trigger_ = false;
};

}  // namespace front
