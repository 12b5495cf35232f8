/*
 * Merges touch stick, d-pad, keys and pad axes into one direction per frame, left in public fields
 * for other code to read. on_update runs check_keys first, since the later steps use its flags,
 * then advances the touch timer and lets read_stick and read_held_keys write arrow in that order,
 * so a held key overrides the stick. follow_knob then moves the stick's base for the next frame's
 * reading. When neither source gives a direction, arrow and hold2 return to zero.
 */
#include "game/input/joystick.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/input/d_pad.h"
#include "game/input/pointer.h"

namespace grimstep {

namespace {

// The touch timer's value while no fresh touch is held.
constexpr float kNoTouch = -0.25f;
constexpr float kMaxHold = 10;
constexpr float kMaxHold2 = 1;
// A tap stays pending for this many frames.
constexpr int kTapFrames = 2;
// Per second: how fast the base follows the knob across the direction of travel.
constexpr float kBaseFollow = 5;

// Reports a direction's start once while its trigger stays on.
void track_start(bool trigger, bool& started, bool& last) {
  // Sets started but does not clear it; the caller resets it beforehand.
  if (!trigger) {
    last = false;
  } else if (!last) {
    started = true;
    last = true;
  }
}

}  // namespace

void joystick::reflect(eng::Reflector<joystick>& r) {
  r.field("temp_helper", &joystick::temp_helper)
      .field("stick", &joystick::stick)
      .field("arrow_trashold", &joystick::arrow_trashold)
      .field("Dpad", &joystick::Dpad)
      .field("axis_tresshold", &joystick::axis_tresshold)
      .method("_press_real", &joystick::_press_real);
}

void joystick::_press_real() { press_real = kTapFrames; }

void joystick::check_keys() {
  const eng::InputState& in = world().input();
  const d_pad* pad = Dpad.get();
  const int pad_x = pad ? pad->Xaxe : 0;
  const int pad_y = pad ? pad->Yaxe : 0;
  const int pad_x_down = pad ? pad->Xaxe_down : 0;
  const int pad_y_down = pad ? pad->Yaxe_down : 0;
  const float vertical = in.axis("move_vertical");
  const float horizontal = in.axis("move_horizontal");
  const bool axis_up = vertical > axis_tresshold;
  const bool axis_down = vertical < -axis_tresshold;
  const bool axis_left = horizontal < -axis_tresshold;
  const bool axis_right = horizontal > axis_tresshold;

  up_DOWN = down_DOWN = left_DOWN = right_DOWN = false;
  // Actions and the d-pad trigger for one frame, while an axis triggers as long as it is past the
  // threshold. The LAST flag evens this out: an axis held at 0.3 starts its direction once, and
  // again only after a frame without a trigger.
  track_start(pad_y_down > 0 || in.action_pressed("move_up") || axis_up, up_DOWN, up_LAST);
  track_start(pad_y_down < 0 || in.action_pressed("move_down") || axis_down, down_DOWN, down_LAST);
  track_start(pad_x_down < 0 || in.action_pressed("move_left") || axis_left, left_DOWN, left_LAST);
  track_start(pad_x_down > 0 || in.action_pressed("move_right") || axis_right, right_DOWN, right_LAST);

  up = pad_y > 0 || in.action("move_up") || axis_up;
  down = pad_y < 0 || in.action("move_down") || axis_down;
  left = pad_x < 0 || in.action("move_left") || axis_left;
  right = pad_x > 0 || in.action("move_right") || axis_right;
}

void joystick::on_update() {
  check_keys();
  const float dt = world().time().delta;
  const bool pointer_down = pointer_held(world().input());

  if (temp_helper) temp_helper->set_local_position(stick_offset);
  press = false;
  if (press_real > 0) --press_real;

  if (!pointer_down) old_press = false;
  // Time counts from -0.25, so hold passes zero a quarter of a second into a touch. Once the touch
  // has given a direction, old_press sends it back to -0.25.
  if (!pointer_down || old_press)
    hold = kNoTouch;
  else
    hold = std::min(kMaxHold, hold + dt);

  bool found = read_stick(pointer_down, dt);
  if (up_DOWN || down_DOWN || left_DOWN || right_DOWN) press = true;
  // The call stands left of the || so that it runs even when the stick has already found a
  // direction.
  found = read_held_keys(dt) || found;
  if (stick) follow_knob(dt);

  if (!found) {
    hold2 = 0;
    arrow = {0, 0, 0};
    // A finger resting inside the threshold keeps its base; the base returns to the centre only
    // after release.
    if (!pointer_down) stick_offset = {0, 0, 0};
  }
  // Recentre the knob once it is let go.
  if (stick && hold < kNoTouch + 0.00001f && !press && hold2 < 0.001f)
    stick->set_local_position({0, 0, 0});
}

bool joystick::read_stick(bool pointer_down, float dt) {
  if (!stick || !pointer_down) return false;
  const eng::Vec3 v = stick->local_position() - stick_offset;
  if (v.length() <= arrow_trashold) return false;
  hold2 = std::min(kMaxHold2, hold2 + dt);
  // One press per touch: sliding from up to right without lifting changes arrow but does not set
  // press again.
  if (!old_press) {
    old_press = true;
    press = true;
  }
  // The knob's screen y becomes the grid's z. The length test above keeps a zero vector out of the
  // normalisation.
  arrow = G::get_arrow(eng::Vec3{v.x, 0, v.y}.normalized());
  return true;
}

bool joystick::read_held_keys(float dt) {
  bool any = false;
  // Later keys win: up, then down, then left, then right.
  const auto take = [&](bool held, eng::Vec3 direction) {
    if (!held) return;
    arrow = direction;
    hold2 = std::min(kMaxHold2, hold2 + dt);
    any = true;
  };
  take(up, {0, 0, 1});
  take(down, {0, 0, -1});
  take(left, {-1, 0, 0});
  take(right, {1, 0, 0});
  return any;
}

void joystick::follow_knob(float dt) {
  const eng::Vec3 knob = stick->local_position();
  // With a threshold of 20 and the knob at x 100, a base at 0 is pulled to 60, so left begins once
  // the knob is back below 40. The threshold must not be negative, because clamp needs its low
  // bound no higher than its high one.
  const float reach = 2 * arrow_trashold;
  stick_offset.x = std::clamp(stick_offset.x, knob.x - reach, knob.x + reach);
  stick_offset.y = std::clamp(stick_offset.y, knob.y - reach, knob.y + reach);
  stick_offset.z = std::clamp(stick_offset.z, knob.z - reach, knob.z + reach);
  const float f = std::min(1.0f, kBaseFollow * dt);
  // Only the axis across the travel is eased, so slow sideways drift of the thumb does not build
  // up into a turn.
  if (arrow.z != 0) stick_offset.x = eng::lerp(stick_offset.x, knob.x, f);
  if (arrow.x != 0) {
    stick_offset.y = eng::lerp(stick_offset.y, knob.y, f);
    stick_offset.z = eng::lerp(stick_offset.z, knob.z, f);
  }
}

}  // namespace grimstep
