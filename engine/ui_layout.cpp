#include "engine/ui_layout.h"

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_rect.h"

namespace eng {

void RowLayout::reflect(Reflector<RowLayout>& r) { r.field("spacing", &RowLayout::spacing); }

void RowLayout::arrange() {
  struct Item {
    Object* object;
    float width;
  };
  std::vector<Item> shown;
  float total = 0;
  for (size_t i = 0; i < object()->child_count(); ++i) {
    Object* child = object()->child(i);
    const auto* rect = child->get_component<RectTransform>();
    if (!child->active_self() || !rect) continue;
    const float width = rect->size().x * child->local_scale().x;
    shown.push_back({child, width});
    total += width;
  }
  if (shown.empty()) return;
  total += spacing * static_cast<float>(shown.size() - 1);
  float left = -total / 2;
  for (const Item& item : shown) {
    Vec3 at = item.object->local_position();
    at.x = left + item.width / 2;
    item.object->set_local_position(at);
    left += item.width + spacing;
  }
}

}  // namespace eng
