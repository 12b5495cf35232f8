#pragma once
// The small steps the scripted scenes of the story levels are made of:
// marks over characters, the squash wobble, frames, the pop of a marker,
// and the camera root easing.

#include "engine/math.h"

namespace eng {
class Object;
}  // namespace eng

namespace grimstep {

class obj;

// The phase went over `mark` this frame: it was at or below and is now above.
inline bool passed(float before, float mark, float now) { return before <= mark && mark < now; }

// The blue question mark or alarm mark over a scene position.
void question_mark_over(eng::Vec3 pos);
void alarm_mark_over(eng::Vec3 pos);
// The squash wobble of a grid object.
void stretch(obj* o);
// Shows frame n of a character's sheet.
void show_frame(obj* o, int n);
// The pop wobble of a node that has come k of the way (0 to 1).
void pop_wobble(eng::Object& node, float k);
// Moves the camera root the fraction f of the way to `target`.
void ease_camera_root(eng::Vec3 target, float f);
// Switches the screen groups off, as a scene takes the whole screen.
void hide_ui_groups();

}  // namespace grimstep
