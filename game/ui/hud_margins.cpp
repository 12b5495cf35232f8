#include "game/ui/hud_margins.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui_rect.h"

namespace grimstep {

namespace {

// A widget that stretches between its anchors is a container (the touch
// stick's area spans the screen): what it covers is its children.
bool stretches(const eng::RectTransform& rt) {
  return rt.anchor_min.x != rt.anchor_max.x || rt.anchor_min.y != rt.anchor_max.y;
}

void cover(const eng::Object& panel, float screen_height, hud_margins& m) {
  for (size_t i = 0; i < panel.child_count(); ++i) {
    const eng::Object* widget = panel.child(i);
    // The widget's own switch, not its screen's: the bands stay while a
    // pause screen hides the HUD, so the board does not jump under it.
    if (!widget->active_self()) continue;
    const eng::RectTransform* rt = widget->get_component<eng::RectTransform>();
    if (!rt) continue;
    if (stretches(*rt)) {
      cover(*widget, screen_height, m);
      continue;
    }
    const eng::Rect r = rt->screen_rect();
    if (r.center().y < screen_height * 0.5f)
      m.top = std::max(m.top, r.bottom());
    else
      m.bottom = std::max(m.bottom, screen_height - r.top());
  }
}

}  // namespace

hud_margins covered_bands(const eng::Object& panel, float screen_height) {
  hud_margins m;
  cover(panel, screen_height, m);
  return m;
}

}  // namespace grimstep
