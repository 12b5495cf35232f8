#pragma once
// The ground and what is built into it: wall blocks and holes that join
// their neighbours, floor slabs and the ground around the board.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// Wall (4 x 4): tile v is look variant v (see kNeighbourVariant): the block
// runs on into the sides it has neighbours on.
void draw_wall_tile(Canvas& tile, int variant);
// Breakable wall (4 x 4): the same variants in cracked sandstone.
void draw_wall_crack_tile(Canvas& tile, int variant);
// Hole (4 x 4): the same variants of a pit; its rim opens towards
// neighbouring holes.
void draw_hole_tile(Canvas& tile, int variant);
// Floor (4 x 4): sixteen slabs that tile with each other in any order.
void draw_floor_tile(Canvas& tile, int frame);
// Background (4 x 4): sixteen patches of grass for the ground off the board,
// tiling with each other in any order.
void draw_background_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
