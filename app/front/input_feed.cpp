/*
 * Translates SDL events into calls on the engine's input state. Mouse and finger positions are
 * first brought to the same pixel space, so the scale and screen size must be current when events
 * are fed. Keys take two routes: a named key's press and release go out under its name, and a
 * press may also hold an action. The keys holding an action are remembered, so that it ends with
 * the last of them.
 */
#include "app/front/input_feed.h"

#include <algorithm>
#include <cctype>

#include "engine/input.h"

namespace front {

// Left and right modifiers share one name, so an action bound to that name answers to both keys.
std::string key_name(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL: return "ctrl";
    case SDLK_LALT:
    case SDLK_RALT: return "alt";
    case SDLK_AC_BACK: return std::string(eng::InputState::kBackKey);
    default: break;
  }
  std::string name = SDL_GetKeyName(key);
  // tolower is undefined for negative values other than EOF, which bytes of non-ASCII key names
  // can be as plain char; hence the unsigned char.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::string move_action(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return "move_up";
    case SDLK_DOWN: return "move_down";
    case SDLK_LEFT: return "move_left";
    case SDLK_RIGHT: return "move_right";
    default: return {};
  }
}

void InputFeed::set_pixel_scale(float x, float y) {
  scale_x_ = x;
  scale_y_ = y;
}

void InputFeed::set_screen_size(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

bool InputFeed::feed(const SDL_Event& e, eng::InputState& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: feed_key(e.key, input); return true;
    case SDL_MOUSEMOTION:
      input.set_pointer_position({e.motion.x * scale_x_, e.motion.y * scale_y_});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        input.pointer_event({e.button.x * scale_x_, e.button.y * scale_y_}, e.type == SDL_MOUSEBUTTONDOWN);
      // The right button is held like a key: a drag with it pans the board.
      if (e.button.button == SDL_BUTTON_RIGHT) input.key_event(std::string(eng::InputState::kPanKey), e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_MOUSEWHEEL: {
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.scroll_event({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const eng::TouchPhase phase = e.type == SDL_FINGERDOWN   ? eng::TouchPhase::Began
                                    : e.type == SDL_FINGERUP ? eng::TouchPhase::Ended
                                                             : eng::TouchPhase::Moved;
      // Fingers come as fractions, not window coordinates: x 0.5 on a width of 1920 becomes 960.
      input.touch_event(static_cast<int>(e.tfinger.fingerId),
                        {e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)},
                        phase);
      return true;
    }
    default: return false;
  }
}

void InputFeed::feed_key(const SDL_KeyboardEvent& key, eng::InputState& input) {
  if (key.repeat) return;  // a held key is held already
  const SDL_Keycode code = key.keysym.sym;
  const std::string name = key_name(code);
  if (!name.empty()) input.key_event(name, key.type == SDL_KEYDOWN);
  if (key.type == SDL_KEYUP) {
    // Every action the key holds, even one it was bound to before a rebinding.
    for (auto& [action, held] : held_by_action_)
      if (held.erase(code)) input.set_action(action, !held.empty());
    return;
  }
  // Arrows are looked up first, so a binding on an arrow key does not replace its move action.
  std::string action = move_action(code);
  if (action.empty()) action = std::string(input.bound_action(name));
  if (action.empty()) return;
  // With up and w both on move_up, releasing w leaves up in the set and the action stays on.
  held_by_action_[action].insert(code);
  input.set_action(action, true);
}

}  // namespace front

