#pragma once
// Animation curves: keyframes with in and out tangents, evaluated as cubic
// Hermite segments like the curves of a content editor, and clamped to the
// first and last key outside their time range.

#include <vector>

namespace eng {

struct CurveKey {
  float time = 0;
  float value = 0;
  float in_tangent = 0;
  float out_tangent = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  // Keys given without tangents: the tangents follow the straight lines to
  // the neighbouring keys, so the curve is piecewise linear.
  static Curve linear(const std::vector<std::pair<float, float>>& points);

  float evaluate(float t) const;
  bool empty() const { return keys_.empty(); }
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace eng
