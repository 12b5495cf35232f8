#pragma once
// A steady rhythm of frames: each frame has a deadline one period after the
// last one's, and the loop sleeps until it, so that short and long frames
// even out. A frame that ends more than a period late (a stall, a slow
// machine) starts the rhythm anew, instead of being followed by a burst of
// frames that catch up.

namespace front {

class FramePacer {
 public:
  // The first deadline is one period after `start` (seconds on any clock).
  explicit FramePacer(double start) : deadline_(start) {}

  // How many seconds to sleep after a frame ending at `now`, at `rate`
  // frames a second; a rate of 0 or less does not wait.
  double wait_after_frame(double now, int rate);

 private:
  double deadline_;
};

}  // namespace front
