#pragma once
// SDL events into the engine's input state: keys by their lower-case
// names, the arrows also as the move actions and the keys the player bound
// (W A S D unless changed in the settings) as theirs, the mouse as the
// pointer, fingers as touches and the wheel as scrolling. Positions arrive
// in window coordinates and are turned into the renderer's pixels, which
// is what the engine's screen measures on high-density displays.

#include <SDL.h>

#include <map>
#include <set>
#include <string>

namespace eng {
class InputState;
}

namespace front {

// The engine's name of a key: "a".."z", "0".."9", "up", "escape", "return",
// "space", "shift", "ctrl", "alt", ...; empty for keys without a name.
std::string key_name(SDL_Keycode key);

// The move action an arrow key stands for ("move_up", ...); empty for other keys.
std::string move_action(SDL_Keycode key);

class InputFeed {
 public:
  // Window coordinates times these give pixels (1 without high density).
  void set_pixel_scale(float x, float y);
  // The pixel size of the screen, which finger positions are fractions of.
  void set_screen_size(int width, int height);

  // Feeds one event; false when it is no input event.
  bool feed(const SDL_Event& event, eng::InputState& input);
  // Forgets held keys, as after the window lost focus and the engine's
  // input was released.
  void clear() { held_by_action_.clear(); }

 private:
  void feed_key(const SDL_KeyboardEvent& key, eng::InputState& input);

  float scale_x_ = 1, scale_y_ = 1;
  int width_ = 1, height_ = 1;
  // An action stays held while any of its keys is (an arrow and the player's key).
  std::map<std::string, std::set<SDL_Keycode>> held_by_action_;
};

}  // namespace front
