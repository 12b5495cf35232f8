#pragma once
// The dispensing furniture of the gate puzzles: the infinity box, which
// hands out the item shown above it again and again, and the mystery loot a
// box may hold instead of a fixed item.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// Infinity box (1 x 1): a teal steel chest with a glowing infinity sign.
void draw_infinity_box_tile(Canvas& tile, int frame);

// Mystery loot (1 x 1): a purple sack tied with gold, a question mark on it.
void draw_rnd_obj_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
