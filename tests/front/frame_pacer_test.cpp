// The window's frame rhythm, on made-up clock readings: frames of any
// length even out to the target rate, and a stall restarts the rhythm.

#include "app/front/frame_pacer.h"

#include <gtest/gtest.h>

namespace front {
namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(FramePacer, SleepsToEachFramesDeadline) {
  FramePacer pacer(0);
  // A frame that took 4 ms waits out the rest of its 1/60 s.
  EXPECT_NEAR(pacer.wait_after_frame(0.004, 60), kPeriod - 0.004, 1e-9);
  // The deadlines lie on the rhythm, however late the sleep woke.
  EXPECT_NEAR(pacer.wait_after_frame(kPeriod + 0.010, 60), kPeriod - 0.010, 1e-9);
}

TEST(FramePacer, ALateFrameIsMadeUpByTheNext) {
  FramePacer pacer(0);
  EXPECT_EQ(pacer.wait_after_frame(kPeriod + 0.005, 60), 0);  // 5 ms over
  // The next deadline is still 2/60 s, so sixty frames take one second.
  EXPECT_NEAR(pacer.wait_after_frame(kPeriod + 0.008, 60), kPeriod - 0.008, 1e-9);
}

TEST(FramePacer, AStallStartsTheRhythmAnew) {
  FramePacer pacer(0);
  EXPECT_EQ(pacer.wait_after_frame(0.5, 60), 0);  // the window was dragged
  // No burst of frames to catch up: a full period after the stall's end.
  EXPECT_NEAR(pacer.wait_after_frame(0.501, 60), kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, FollowsTheRateAskedForEachFrame) {
  FramePacer pacer(0);
  EXPECT_NEAR(pacer.wait_after_frame(0, 30), 1.0 / 30, 1e-9);
  EXPECT_EQ(pacer.wait_after_frame(0.02, 0), 0);  // no target: no waiting
  EXPECT_NEAR(pacer.wait_after_frame(0.02, 1000), 0.001, 1e-9);
}

}  // namespace
}  // namespace front
