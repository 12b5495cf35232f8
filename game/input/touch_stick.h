#pragma once
// The floating touch stick's widget: a finger (or a mouse drag) that lands
// on the board's tap area brings the stick to it, and the knob follows the
// finger from there, at most `reach` from the stick's centre. The joystick
// reads the knob and recentres it when it is let go; the stick itself goes
// back to its resting place, where it is drawn faint so that the board
// shows through.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Button;
class Image;
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class touch_stick : public eng::Behaviour<touch_stick> {
 public:
  eng::Ref<eng::Button> area;    // a drag starts only where a tap would reach this
  eng::Ref<eng::Object> origin;  // the stick's centre, moved to the finger
  eng::Ref<eng::Object> knob;    // the joystick's knob, a child of origin
  float reach = 70;              // the knob's furthest distance, in the origin's units
  std::vector<eng::Ref<eng::Image>> images;  // the stick's pictures, faint at rest
  float rest_opacity = 0.4f;     // their opacity at rest, as a share of their own

  static void reflect(eng::Reflector<touch_stick>& r);

 protected:
  void on_create() override;
  void on_update() override;
  void on_disable() override;

 private:
  void grab(eng::Vec2 at);
  void let_go();
  void fade(bool faint);

  bool tracking_ = false;
  eng::Vec2 start_;
  eng::Vec3 rest_;
  std::vector<float> opacity_;  // each picture's own opacity
};

}  // namespace grimstep
