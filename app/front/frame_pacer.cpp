/*
 * Advances one stored deadline by a period per call and returns the seconds left until it.
 */
#include "app/front/frame_pacer.h"

namespace front {

double FramePacer::wait_after_frame(double now, int rate) {
  if (rate <= 0) {
    deadline_ = now;
    return 0;
  }
  const double period = 1.0 / rate;
  deadline_ += period;
  if (now > deadline_ + period) deadline_ = now;
  return deadline_ > now ? deadline_ - now : 0;
}

}  // namespace front
