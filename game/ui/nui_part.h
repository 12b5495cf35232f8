#pragma once
// A self-running animation of one widget: over its phase 0..1, curves offset
// the widget's local position, scale and rotation from the values it had
// when first captured. Every showing of the widget replays it from the start.

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class nui_part : public eng::Behaviour<nui_part> {
 public:
  // The longest time step a clamped part takes in one frame, seconds.
  static constexpr float kMaxClampedStep = 0.2f;

  float speed = 1;  // phase units per second
  float phase = 0;
  bool ignore_move = false;
  eng::Curve Xmove;
  eng::Curve Ymove;
  bool ignore_scale = false;
  eng::Curve Xscale;
  eng::Curve Yscale;
  bool scale_Y_by_X = false;
  bool ignore_angle = false;
  eng::Curve angle;  // degrees about the screen axis
  eng::Vec3 start_pos;
  eng::Vec3 start_scale;
  eng::Vec3 start_angle;
  bool start_prop = false;  // the start values have been captured
  bool hide_on_end = false;
  bool loop = false;
  bool use_startpos = true;  // false: the move curves are a velocity
  bool isCoinsComponent = false;  // runs on game time, which pauses with the game
  bool isClamped = false;

  static void reflect(eng::Reflector<nui_part>& r);

  // Captures the widget's start values and applies the phase-0 pose.
  void get_start_prop();
  // Applies the curves at the current phase to the widget.
  void update_prop();
  // This frame's time step for the animation, seconds.
  float DeltaTime() const;

 protected:
  void on_start() override;
  void on_update() override;
  void on_enable() override { replay(); }
  void on_disable() override { replay(); }

 private:
  // Back to phase 0, once the start values exist.
  void replay();
};

}  // namespace grimstep
