#pragma once
// The pointer as the on-screen controls see it: the first touch or the mouse.

#include "engine/input.h"

namespace grimstep {

// True while a finger touches the screen or the mouse button is down.
inline bool pointer_held(const eng::InputState& in) { return in.pointer_down() || in.touch_count() > 0; }

// True in the frame a finger lands or the mouse button goes down.
inline bool pointer_began(const eng::InputState& in) {
  return in.touch_count() > 0 ? in.touch(0).phase == eng::TouchPhase::Began : in.pointer_pressed();
}

// Where the first touch is, else the mouse, in screen pixels.
inline eng::Vec2 pointer_at(const eng::InputState& in) {
  return in.touch_count() > 0 ? in.touch(0).position : in.pointer_position();
}

}  // namespace grimstep
