#include "engine/ui_rect.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace eng {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 xy(Vec3 v) { return {v.x, v.y}; }
}  // namespace

// An element laid out on the canvas, the screen with y growing upwards and
// the origin at the bottom-left: a point p of the element's own space (pivot
// at the origin, unscaled) lands at pivot_on_canvas + scale * p.
struct RectTransform::Placement {
  Vec2 pivot_on_canvas;
  Vec2 scale{1, 1};         // product of the local scales from the screen down
  Vec2 parent_scale{1, 1};  // the same without the element's own
  Vec2 size;
  Vec2 pivot;
};

void RectTransform::reflect(Reflector<RectTransform>& r) {
  r.field("anchor_min", &RectTransform::anchor_min)
      .field("anchor_max", &RectTransform::anchor_max)
      .field("pivot", &RectTransform::pivot)
      .field("size_delta", &RectTransform::size_delta);
}

RectTransform* parent_rect_transform(const Object& o) {
  for (Object* p = o.parent(); p; p = p->parent())
    if (auto* rt = p->get_component<RectTransform>()) return rt;
  return nullptr;
}

RectTransform::Placement RectTransform::place() const {
  // The parent's rectangle in its own space, and how that space maps to the canvas.
  Vec2 parent_min, parent_size, parent_origin, parent_scale{1, 1};
  if (const RectTransform* parent = parent_rect_transform(*object())) {
    Placement p = parent->place();
    parent_min = mul(p.pivot, p.size) * -1;
    parent_size = p.size;
    parent_origin = p.pivot_on_canvas;
    parent_scale = p.scale;
  } else {
    // The canvas: the screen in layout units, scaled up to its pixels.
    const Screen& screen = world().screen();
    const float s = screen.ui_scale > 0 ? screen.ui_scale : 1;
    parent_size = {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
    parent_scale = {s, s};
  }
  const Vec2 lo = parent_min + mul(anchor_min, parent_size);
  const Vec2 hi = parent_min + mul(anchor_max, parent_size);
  const Vec2 span = hi - lo;
  const Vec2 anchor_point = lo + mul(pivot, span);
  const Vec2 pivot_in_parent = anchor_point + xy(object()->local_position());

  Placement out;
  out.pivot_on_canvas = parent_origin + mul(parent_scale, pivot_in_parent);
  out.scale = mul(parent_scale, xy(object()->local_scale()));
  out.parent_scale = parent_scale;
  out.size = span + size_delta;
  out.pivot = pivot;
  return out;
}

Vec2 RectTransform::size() const { return place().size; }

Rect RectTransform::screen_rect() const {
  const Placement p = place();
  const Vec2 a = p.pivot_on_canvas + mul(p.scale, mul(p.pivot, p.size) * -1);
  const Vec2 b = p.pivot_on_canvas + mul(p.scale, mul(Vec2{1, 1} - p.pivot, p.size));
  // A negative scale mirrors the element; the rectangle is the same either way.
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
  const float screen_height = static_cast<float>(world().screen().height);
  return {left, screen_height - top, right - left, top - bottom};
}

Vec2 RectTransform::screen_to_local_delta(Vec2 screen_delta) const {
  // The local position is scaled by the ancestors only; a collapsed axis cannot move.
  const Vec2 s = place().parent_scale;
  return {s.x != 0 ? screen_delta.x / s.x : 0, s.y != 0 ? -screen_delta.y / s.y : 0};
}

}  // namespace eng
