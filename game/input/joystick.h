#pragma once
// The one steering state hero control reads: the floating touch stick, the
// d-pad and the direction actions and axes of keys and gamepads, reduced to
// a grid direction, a fresh-press flag, a hold timer and a pending tap.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class InputState;
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class d_pad;

class joystick : public eng::Behaviour<joystick> {
 public:
  eng::Ref<eng::Object> temp_helper;  // marker kept on the stick's base
  eng::Ref<eng::Object> stick;        // the knob the touch UI drags
  float arrow_trashold = 20;          // knob distance from the base that gives a direction
  eng::Ref<d_pad> Dpad;               // its axes count as keys
  eng::Vec3 arrow{0, 0, 0};           // this frame's grid direction, or zero
  bool old_press = false;             // the current touch has produced its press
  bool press = false;                 // a direction was newly pressed this frame
  int press_real = 0;                 // frames a screen tap stays pending
  float hold = -0.25f;                // seconds the current touch is held; -0.25 without one
  float hold2 = 0;                    // seconds a direction is held, at most 1
  eng::Vec3 stick_offset{0, 0, 0};    // the stick's base, in the knob's parent space
  bool left = false;                  // a direction is held this frame
  bool right = false;
  bool up = false;
  bool down = false;
  bool left_DOWN = false;  // the direction started this frame
  bool right_DOWN = false;
  bool up_DOWN = false;
  bool down_DOWN = false;
  bool left_LAST = false;  // the direction's start was reported and it is still on
  bool right_LAST = false;
  bool up_LAST = false;
  bool down_LAST = false;
  float axis_tresshold = 0.2f;  // dead zone of the analogue direction axes

  static void reflect(eng::Reflector<joystick>& r);

  // Marks a tap on the game screen, seen by hero control within two frames.
  void _press_real();
  // Reads the held and newly started directions of keys, actions, axes and d-pad.
  void check_keys();

 protected:
  void on_update() override;

 private:
  // Turns the knob's distance from the base into a direction; true when it gives one.
  bool read_stick(bool pointer_down, float dt);
  // Lets held keys set the direction; true when any key is held.
  bool read_held_keys(float dt);
  // Drags the base after a knob pulled far away.
  void follow_knob(float dt);
};

}  // namespace grimstep
