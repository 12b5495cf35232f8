#include "engine/math.h"

namespace eng {

namespace {

Quat axis_angle(float ax, float ay, float az, float degrees) {
  float h = degrees * kRadiansPerDegree * 0.5f;
  float s = std::sin(h);
  return {std::cos(h), ax * s, ay * s, az * s};
}
}  // namespace

Quat Quat::from_euler_degrees(Vec3 e) {
  // Applied to a vector: first Z, then X, then Y.
  return axis_angle(0, 1, 0, e.y) * axis_angle(1, 0, 0, e.x) * axis_angle(0, 0, 1, e.z);
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vec3 q{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

}  // namespace eng
