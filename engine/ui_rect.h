#pragma once
// Screen-space layout of UI elements: the anchored-rectangle model.
//
// Conventions. Layout values follow the content editor and grow upwards:
// anchors and pivot are fractions with (0, 0) at the bottom-left of the
// parent's or own rectangle, and a positive local y moves an element up.
// The results (`screen_rect`, `contains`) are in screen pixels as the
// pointer reports them: origin at the top-left corner, y growing downwards.
//
// An element's anchored position is its object's local position (x, y), so
// whatever moves objects (animations, tweens) moves rectangles too, and its
// local scale (x, y) scales the rectangle and everything laid out inside it
// about the pivot. The parent rectangle is that of the nearest ancestor with
// a RectTransform; an element without one is laid out against the whole
// screen. Objects in between without a RectTransform add nothing.

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Reflector;

// An axis-aligned screen rectangle: top-left corner and size, in pixels.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float left() const { return x; }
  float top() const { return y; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Left and top edges are inside, right and bottom outside, so a point on
  // the edge shared by two neighbours belongs to exactly one of them.
  bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Behaviour<RectTransform> {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // The size beyond the span between the anchors; the whole size for point anchors.
  Vec2 size_delta{100, 100};

  static void reflect(Reflector<RectTransform>& r);

  // Where the element is on screen now.
  Rect screen_rect() const;
  bool contains(Vec2 screen_point) const { return screen_rect().contains(screen_point); }
  // Width and height before any scale, in the parent's units.
  Vec2 size() const;
  // The change of the object's local position that moves the element by
  // `screen_delta` pixels on screen (drags, scrolling).
  Vec2 screen_to_local_delta(Vec2 screen_delta) const;

 private:
  struct Placement;
  Placement place() const;
};

// The nearest RectTransform strictly above `o` in the tree, or nullptr.
RectTransform* parent_rect_transform(const Object& o);

}  // namespace eng
