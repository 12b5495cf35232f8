#pragma once
// The rescue copter's rope: one segment, hanging straight down the tile, that
// the game stretches between two rope nodes.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// One tile (1 x 1, 16 x 64 px): a braided rope from the top edge to the bottom edge.
void draw_rope_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
