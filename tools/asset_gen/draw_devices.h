#pragma once
// Level devices that move or make things: conveyor belts, the dropper's
// landing mark, the hole enemies climb out of, and the spinning energy block.
// (The teleport pad is a prop.)

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// Conveyor belt (4 x 1), lying on the floor: the chevrons point up the
// screen (+z) in frame 0, then right, down and left.
void draw_transporter_tile(Canvas& tile, int frame);

// The dropper's landing mark on the floor: a red and white target with a
// crate falling on a parachute.
void draw_airdrop_tile(Canvas& tile, int);

// A slimy pit in the floor that lets enemies out.
void draw_enedrop_hole_tile(Canvas& tile, int);

// Energy block (4 x 1): a steel frame round a crackling core whose bolt
// points up in frame 0 and turns a quarter clockwise with each frame.
void draw_energy_block_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
