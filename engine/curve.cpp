/*
 * Keeps keys sorted by time and blends between the two around a given time. The constructor sorts,
 * and linear() fills in tangents only afterwards, once neighbours are known. evaluate() relies on
 * that order for its binary search.
 */
#include "engine/curve.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

float slope(const CurveKey& a, const CurveKey& b) {
  float dt = b.time - a.time;
  return dt > 0 ? (b.value - a.value) / dt : 0.0f;  // keys at one time make a step
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys at one time keep their given order, which decides the direction of a step.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::linear(const std::vector<std::pair<float, float>>& points) {
  std::vector<CurveKey> keys;
  keys.reserve(points.size());
  for (auto [time, value] : points) keys.push_back({time, value, 0, 0});
  Curve curve(std::move(keys));
  auto& k = curve.keys_;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    float s = slope(k[i], k[i + 1]);
    k[i].out_tangent = s;
    k[i + 1].in_tangent = s;
  }
  return curve;
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  // Written as !(t > first) so that NaN lands on the first key.
  if (!(t > keys_.front().time)) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The clamps above ensure a key on both sides.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                [](float time, const CurveKey& k) { return time < k.time; });
  const CurveKey& a = *(right - 1);
  const CurveKey& b = *right;
  float dt = b.time - a.time;  // > 0: a.time <= t < b.time
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes over time; dt scales them to the 0..1 range of s.
  return h00 * a.value + h10 * dt * a.out_tangent + h01 * b.value + h11 * dt * b.in_tangent;
}

}  // namespace eng
