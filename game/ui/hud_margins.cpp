#include "game/ui/hud_margins.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui_rect.h"

namespace grimstep {

hud_margins covered_bands(const eng::Object& panel, float screen_height) {
  hud_margins m;
  for (size_t i = 0; i < panel.child_count(); ++i) {
    const eng::Object* widget = panel.child(i);
    // The widget's own switch, not its screen's: the bands stay while a
    // pause screen hides the HUD, so the board does not jump under it.
    if (!widget->active_self()) continue;
    const eng::RectTransform* rt = widget->get_component<eng::RectTransform>();
    if (!rt) continue;
    const eng::Rect r = rt->screen_rect();
    if (r.center().y < screen_height * 0.5f)
      m.top = std::max(m.top, r.bottom());
    else
      m.bottom = std::max(m.bottom, screen_height - r.top());
  }
  return m;
}

}  // namespace grimstep
