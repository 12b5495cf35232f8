#pragma once
// The four-way touch d-pad: a touch that began on the widget points a
// direction from the widget's centre, held like a key, with a fresh start at
// every change of direction. Per-direction buttons give one-frame presses.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class d_pad : public eng::Behaviour<d_pad> {
 public:
  int Yaxe = 0;  // -1, 0 or 1: the direction held (up is 1)
  int Xaxe = 0;  // -1, 0 or 1 (right is 1)
  int Yaxe_down = 0;  // the same, only in the frame the direction began
  int Xaxe_down = 0;
  eng::Ref<eng::Object> dpad_circle;  // not read
  bool circle = false;                // a touch that began on the d-pad is tracked
  eng::Vec3 old_dpad{0, 0, 0};        // last frame's direction
  eng::Ref<eng::Object> dpad_light;   // the highlight of the pressed direction

  static void reflect(eng::Reflector<d_pad>& r);

  // Touch-down on the widget: starts tracking the touch and reads it at once.
  void start_circle();
  // Touch-up on the widget.
  void end_circle();
  // A button of a button d-pad: the direction counts until the next after-frame update.
  void set_Xaxe(int X);
  void set_Yaxe(int Y);

 protected:
  void on_late_update() override;

 private:
  // Reads the tracked touch, or lets go of every direction.
  void evaluate();
  // The pointer's offset from the widget's centre, up and right positive.
  eng::Vec2 pointer_offset() const;
  void show_light(eng::Vec3 direction);
};

}  // namespace grimstep
