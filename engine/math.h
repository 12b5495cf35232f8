#pragma once
// Small value types shared by the whole engine: vectors, colours, rotations.

#include <cmath>
#include <numbers>

namespace eng {

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  Vec2 normalized() const {
    float l = length();
    return l > 1e-6f ? *this * (1 / l) : Vec2{};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const {
    float l = length();
    return l > 1e-6f ? *this / l : Vec3{};
  }
  // Component-wise product, used for scales.
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
};

inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
};

// Channel by channel, alpha included: how tints and button states combine.
inline Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Unit quaternion. Built from Euler angles in degrees, applied in the order
// Z, then X, then Y, the convention our content editor used for rotations.
struct Quat {
  float w = 1, x = 0, y = 0, z = 0;
  static Quat from_euler_degrees(Vec3 e);
  Quat operator*(const Quat& o) const;
  Vec3 rotate(Vec3 v) const;
  Quat inverse() const { return {w, -x, -y, -z}; }
};

}  // namespace eng
