// How animation curves read between, on and beyond their keys.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/curve.h"

namespace {

using eng::Curve;
using eng::CurveKey;

struct Sample {
  float t;
  float expected;
};

void expect_samples(const Curve& c, const std::vector<Sample>& samples) {
  for (const Sample& s : samples) EXPECT_NEAR(c.evaluate(s.t), s.expected, 1e-5f) << "at t=" << s.t;
}

TEST(Curve, EmptyReadsZeroAndOneKeyReadsItsValue) {
  EXPECT_EQ(Curve().evaluate(0.3f), 0.0f);
  Curve single({{2, 7, 5, 5}});
  expect_samples(single, {{-10, 7}, {2, 7}, {10, 7}});
}

TEST(Curve, LinearKeysInterpolateStraightAndClampOutside) {
  // Given out of order: the keys are sorted by time.
  Curve c = Curve::linear({{2, 4}, {0, 0}, {1, 2}, {4, 0}});
  expect_samples(c, {{-1, 0}, {0, 0}, {0.25f, 0.5f}, {1, 2}, {1.5f, 3}, {2, 4}, {3, 2}, {4, 0}, {9, 0}});
}

TEST(Curve, LinearKeysAtOneTimeMakeAStep) {
  Curve c = Curve::linear({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
  expect_samples(c, {{0.5f, 0}, {0.999f, 0}, {1, 5}, {1.5f, 5}});
}

TEST(Curve, FlatTangentsEaseInAndOut) {
  // Zero tangents give the smoothstep shape 3s^2 - 2s^3 over the segment.
  Curve c({{0, 0, 0, 0}, {2, 2, 0, 0}});
  expect_samples(c, {{0.5f, 0.3125f}, {1, 1}, {1.5f, 1.6875f}});
}

TEST(Curve, TangentsAreScaledBySegmentLength) {
  // Slope 1 at both ends of a segment from (0,0) to (4,4) is the straight
  // line only when the tangents are measured per unit of time.
  Curve c({{0, 0, 0, 1}, {4, 4, 1, 0}});
  expect_samples(c, {{1, 1}, {2, 2}, {3, 3}});
}

TEST(Curve, UsesOutTangentOfLeftKeyAndInTangentOfRightKey) {
  // The unused tangents are wild, so using them by mistake shows.
  Curve c({{0, 0, 100, 2}, {1, 0, -3, -100}});
  // h10(s) * 2 + h11(s) * (-3) at s = 0.5: 0.125 * 2 - 0.125 * -3
  expect_samples(c, {{0.5f, 0.625f}});
}

TEST(Curve, NotANumberReadsTheFirstKey) {
  Curve c = Curve::linear({{0, 3}, {1, 4}});
  EXPECT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

}  // namespace
