#pragma once
// Pieces of the in-level HUD: the frame around the chosen item button (drawn
// light, so the highlight colour the game gives it shows), and the power-up
// badge whose middle carries the count of powered uses.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

void draw_slot_frame_tile(Canvas& tile, int frame);
void draw_power_badge_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
