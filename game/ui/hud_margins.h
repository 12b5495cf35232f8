#pragma once
// The bands along the top and bottom of the window that the HUD's widgets
// cover, so that the camera keeps the board out of them.

namespace eng {
class Object;
}

namespace grimstep {

struct hud_margins {
  float top = 0;     // pixels from the top edge
  float bottom = 0;  // pixels from the bottom edge
};

// The bands covered by the widgets switched on under `panel` (directly, or
// inside a container that stretches across it): a widget in the upper half
// of the window widens the top band down to its lower edge, one in the
// lower half the bottom band up to its upper edge.
hud_margins covered_bands(const eng::Object& panel, float screen_height);

}  // namespace grimstep
