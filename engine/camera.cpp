/*
 * Converts between world positions and screen pixels for a tilted orthographic view and picks
 * objects under a pixel. Both directions share the scale from pixels_per_unit and the tilt through
 * screen_up, so they agree on ground points. raycast turns a pixel into a ground point, then asks
 * the active sphere colliders where the line of sight enters them. Drawing goes to one hook shared
 * by all cameras.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace eng {

namespace {

// Keeps the view off the horizon, where the ground would fold to a line.
constexpr float kMaxTilt = 89;

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Built on first use, so a hook can be set even during another file's static initialisation. It
// starts empty.
Camera::RenderHook& render_hook() {
  static Camera::RenderHook hook;
  return hook;
}

}  // namespace

void Camera::reflect(Reflector<Camera>& r) {
  r.field("view_height", &Camera::view_height)
      .field("tilt", &Camera::tilt)
      .field("background", &Camera::background);
}

Camera* Camera::main(World& world) {
  for (Camera* c : world.find_all<Camera>())
    if (c->active_and_enabled()) return c;
  return nullptr;
}

// The lower bound on view_height avoids dividing by zero. A screen 720 pixels high showing 12
// units gives 60 pixels per unit.
float Camera::pixels_per_unit() const {
  return static_cast<float>(world().screen().height) / std::max(view_height, 1e-3f);
}

Vec3 Camera::view_direction() const {
  const float a = std::clamp(tilt, -kMaxTilt, kMaxTilt) * kRadiansPerDegree;
  return {0, -std::cos(a), std::sin(a)};
}

// Unit length and perpendicular to view_direction. The clamp keeps z at cos(89°), about 0.017, or
// more, because screen_to_world divides by it.
Vec3 Camera::screen_up() const {
  const float a = std::clamp(tilt, -kMaxTilt, kMaxTilt) * kRadiansPerDegree;
  return {0, std::sin(a), std::cos(a)};
}

Vec2 Camera::world_to_screen(Vec3 p) const {
  const Screen& screen = world().screen();
  const Vec3 centre = object()->position();
  const float ppu = pixels_per_unit();
  const float right = p.x - centre.x;
  // Height is measured from the ground, not from the camera, which keeps this the inverse of
  // screen_to_world at y = 0.
  const float up = dot(Vec3{0, p.y, p.z - centre.z}, screen_up());
  return {screen.width * 0.5f + right * ppu, screen.height * 0.5f - up * ppu};
}

Vec3 Camera::screen_to_world(Vec2 s) const {
  const Screen& screen = world().screen();
  const Vec3 centre = object()->position();
  const float ppu = pixels_per_unit();
  const float right = (s.x - screen.width * 0.5f) / ppu;
  const float up = (screen.height * 0.5f - s.y) / ppu;
  // On the ground y = 0, so only z carries the upward screen distance.
  return {centre.x + right, 0, centre.z + up / screen_up().z};
}

float Camera::depth(Vec3 p) const { return dot(p - object()->position(), view_direction()); }

Object* Camera::raycast(Vec2 screen) const {
  const Vec3 ground = screen_to_world(screen);
  const Vec3 dir = view_direction();
  Object* best = nullptr;
  // The line starts on the ground, so a sphere above it is entered at a negative t. With no tilt,
  // radius 0.5 and centre height 2, t is -2.5. Starting from infinity and keeping the smallest t
  // picks the sphere nearest the viewer; a tie keeps the one found first.
  float best_t = std::numeric_limits<float>::infinity();
  for (SphereCollider* s : world().find_all<SphereCollider>()) {
    float t = 0;
    if (s->active_and_enabled() && s->intersect_line(ground, dir, t) && t < best_t) {
      best_t = t;
      best = s->object();
    }
  }
  return best;
}

bool Camera::render_to(Picture& out) const {
  const RenderHook& hook = render_hook();
  return hook ? hook(*this, out) : false;
}

void Camera::set_render_hook(RenderHook hook) { render_hook() = std::move(hook); }

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
  r.field("centre", &SphereCollider::centre).field("radius", &SphereCollider::radius);
}

Vec3 SphereCollider::world_centre() const { return object()->transform_point(centre); }

float SphereCollider::world_radius() const {
  const Vec3 s = object()->world_scale();
  // abs lets a mirrored, negative scale still give a positive radius.
  return radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

bool SphereCollider::intersect_line(Vec3 origin, Vec3 dir, float& t) const {
  const Vec3 to_origin = origin - world_centre();
  const float r = world_radius();
  const float b = dot(to_origin, dir);
  // Quarter of the discriminant of t² + 2bt + c = 0, which holds only for a unit dir. Zero means
  // the line just touches and counts as a hit; on a miss t is left unchanged.
  const float disc = b * b - (dot(to_origin, to_origin) - r * r);
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace eng
