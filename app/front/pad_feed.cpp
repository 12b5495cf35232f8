#include "app/front/pad_feed.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/input.h"

namespace front {

namespace {

constexpr float kAxisFull = SDL_JOYSTICK_AXIS_MAX;
// A trigger counts as pressed past half its travel.
constexpr Sint16 kTriggerPulled = SDL_JOYSTICK_AXIS_MAX / 2;

// SDL's stick y grows downwards; the game's up is positive.
float stick_value(Sint16 raw, bool flip) {
  const float v = std::clamp(static_cast<float>(raw) / kAxisFull, -1.0f, 1.0f);
  return flip ? -v : v;
}

const char* name_of(SDL_GameController* pad) {
  const char* name = SDL_GameControllerName(pad);
  return name && *name ? name : "Game controller";
}

}  // namespace

PadFeed::~PadFeed() {
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

bool PadFeed::feed(const SDL_Event& e, eng::InputState& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which, input); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which, input); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
      if (const char* name = SDL_GameControllerGetStringForButton(button)) input.pad_button_event(name, down);
      const int step = down ? 1 : 0;
      if (button == SDL_CONTROLLER_BUTTON_DPAD_UP) dpad_y_ = step;
      if (button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) dpad_y_ = -step;
      if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) dpad_x_ = -step;
      if (button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) dpad_x_ = step;
      feed_ui_axes(input);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: feed_axis(e.caxis, input); return true;
    default: return false;
  }
}

void PadFeed::open(int device_index, eng::InputState& input) {
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) return;
  // SDL says a pad is added again when a mapping for it arrives; opening it
  // again hands back the same pad with one more hold on it, let go here.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (!open_.emplace(id, pad).second) {
    SDL_GameControllerClose(pad);
    return;
  }
  // Said on the console, so that a player whose pad does nothing can tell
  // whether SDL knows it (SDL_GAMECONTROLLERCONFIG can teach it).
  std::printf("grimstep: game controller connected: %s\n", name_of(pad));
  std::fflush(stdout);
  publish_names(input);
}

void PadFeed::close(SDL_JoystickID id, eng::InputState& input) {
  const auto found = open_.find(id);
  if (found == open_.end()) return;
  std::printf("grimstep: game controller disconnected: %s\n", name_of(found->second));
  std::fflush(stdout);
  SDL_GameControllerClose(found->second);
  open_.erase(found);
  // A pad pulled out mid-press must not leave the hero walking.
  input.release_all();
  stick_x_ = stick_y_ = 0;
  dpad_x_ = dpad_y_ = 0;
  left_trigger_ = right_trigger_ = false;
  for (const char* axis : {"move_horizontal", "move_vertical", "UIHorizontal", "UIVertical"}) input.set_axis(axis, 0);
  publish_names(input);
}

void PadFeed::publish_names(eng::InputState& input) const {
  std::vector<std::string> names;
  for (const auto& [id, pad] : open_) {
    names.emplace_back(name_of(pad));
  }
  input.set_controllers(std::move(names));
}

void PadFeed::feed_axis(const SDL_ControllerAxisEvent& axis, eng::InputState& input) {
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    stick_x_ = stick_value(axis.value, false);
    input.set_axis("move_horizontal", stick_x_);
  } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    stick_y_ = stick_value(axis.value, true);
    input.set_axis("move_vertical", stick_y_);
  } else {
    if (axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) feed_trigger("lefttrigger", axis.value, left_trigger_, input);
    if (axis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) feed_trigger("righttrigger", axis.value, right_trigger_, input);
    return;
  }
  feed_ui_axes(input);
}

void PadFeed::feed_trigger(const char* name, Sint16 raw, bool& pulled, eng::InputState& input) {
  const bool now = raw > kTriggerPulled;
  if (now == pulled) return;
  pulled = now;
  input.pad_button_event(name, now);
}

void PadFeed::feed_ui_axes(eng::InputState& input) const {
  input.set_axis("UIHorizontal", dpad_x_ != 0 ? static_cast<float>(dpad_x_) : stick_x_);
  input.set_axis("UIVertical", dpad_y_ != 0 ? static_cast<float>(dpad_y_) : stick_y_);
}

}  // namespace front
