#pragma once
// A conveyor cell: when the trigger on it fires, the object standing there
// slides one cell along the belt, unless something stands in the way. Every
// belt that fires in one check slides its object in the same slide.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class AnimatedUV;
class events;

class transporter : public eng::Behaviour<transporter> {
 public:
  eng::Vec3 arrow{0, 0, 1};  // the push, from the belt's turn about the vertical axis
  // The belt's picture: one tile per direction, since sprites are drawn unturned.
  eng::Ref<AnimatedUV> AUV;

  static void reflect(eng::Reflector<transporter>& r);

  // Pushes the object on the belt; bound in content to the trigger on its cell.
  void check_transporter();

 protected:
  void on_start() override;
};

// The push of a belt turned `yaw` degrees about the vertical axis: +z from
// -45 to 45, +x up to 135, -z up to 225, -x up to 315 (at a shared bound the
// later range wins).
eng::Vec3 transporter_arrow(float yaw);
// The tile of the belt's sheet that shows the push: 0 +z, 1 +x, 2 -z, 3 -x.
int transporter_frame(eng::Vec3 arrow);

// "EV_manual_update_aim": the enemy in O lays its markers out anew (one frame).
void EV_manual_update_aim(events& ev);

}  // namespace grimstep
