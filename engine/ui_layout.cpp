/*
 * Lays out a holder's children in two passes along one axis: the first measures those that are
 * active and have a rectangle, the second writes their local positions and leaves the other axis
 * alone.
 */
#include "engine/ui_layout.h"

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_rect.h"

namespace eng {

void StackLayout::reflect(Reflector<StackLayout>& r) {
  r.field("spacing", &StackLayout::spacing).field("vertical", &StackLayout::vertical);
}

void StackLayout::arrange() {
  struct Item {
    Object* object;
    float length;  // along the stack
  };
  std::vector<Item> shown;
  float total = 0;
  for (size_t i = 0; i < object()->child_count(); ++i) {
    Object* child = object()->child(i);
    const auto* rect = child->get_component<RectTransform>();
    if (!child->active_self() || !rect) continue;
    const float length = vertical ? rect->size().y * child->local_scale().y : rect->size().x * child->local_scale().x;
    shown.push_back({child, length});
    total += length;
  }
  // Without this return, size() - 1 would wrap around to a huge unsigned number.
  if (shown.empty()) return;
  total += spacing * static_cast<float>(shown.size() - 1);
  // From the left end of a row, from the top of a column (layout y grows upwards).
  float start = -total / 2;
  // Lengths 100 and 50 with spacing 10 total 160, so start begins at -80 and the middles land at
  // -30 and 55.
  for (const Item& item : shown) {
    Vec3 at = item.object->local_position();
    const float middle = start + item.length / 2;
    if (vertical)
      at.y = -middle;
    else
      at.x = middle;
    item.object->set_local_position(at);
    start += item.length + spacing;
  }
}

}  // namespace eng
