#pragma once
// The game's view: orthographic, looking down on the ground plane (y = 0)
// with a slight tilt, so that things standing on the ground show a little
// of their height.
//
// Conventions. World x runs right across the screen and world z runs up it.
// The tilt turns the view about the x axis: a point's height y lifts it up
// the screen by sin(tilt) per unit, and depth z is foreshortened to
// cos(tilt) per unit. The point of the ground under the camera object's
// world position (its x and z) is the centre of the screen; the camera's
// own height does not matter. Screen positions are pixels, origin at the
// top-left corner, y growing downwards.

#include <functional>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Reflector;
struct Picture;

class Camera : public Behaviour<Camera> {
 public:
  // Draws what `camera` sees into the picture; false when it cannot.
  using RenderHook = std::function<bool(const Camera& camera, Picture& out)>;

  float view_height = 12;  // world units visible from the top to the bottom of the screen
  float tilt = 20;         // degrees away from straight down; below 90
  Color background{0, 0, 0, 1};

  static void reflect(Reflector<Camera>& r);

  // The first camera on an active object and enabled; nullptr when none.
  static Camera* main(World& world);

  float pixels_per_unit() const;
  Vec2 world_to_screen(Vec3 p) const;
  // The point of the ground plane y = 0 seen at that screen position.
  Vec3 screen_to_world(Vec2 screen) const;
  // Distance along the view direction: the larger, the farther away, so
  // drawing from the largest down paints near things over far ones.
  float depth(Vec3 p) const;
  // The object of the active sphere collider first hit along the line of
  // sight through that screen position; nullptr when none is hit.
  Object* raycast(Vec2 screen) const;

  // Renders through the front end's hook; false in a headless run.
  bool render_to(Picture& out) const;
  static void set_render_hook(RenderHook hook);

 private:
  Vec3 view_direction() const;
  Vec3 screen_up() const;
};

// A sphere that the camera's raycast can hit.
class SphereCollider : public Behaviour<SphereCollider> {
 public:
  Vec3 centre{0, 0, 0};  // in the object's local space
  float radius = 0.5f;   // before the object's scale

  static void reflect(Reflector<SphereCollider>& r);

  Vec3 world_centre() const;
  // Scaled by the largest of the object's world scale factors.
  float world_radius() const;
  // Where along the line `origin + t * dir` (dir of unit length) the sphere
  // is entered; false when the line misses it.
  bool intersect_line(Vec3 origin, Vec3 dir, float& t) const;
};

}  // namespace eng
