#pragma once
// Things that stand on a cell: boxes, barrels, tanks, dynamite, doors, the
// battery gate, teleports and other furniture, and the rescue copter.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

enum class Prop {
  box,
  iron_box,
  barrel,
  bang_tank,
  dynamite,
  cactus,
  dummy,
  ground_block,
  door,
  door_block,
  door_break,
  teleport,
  daily_pump,
  egg,
  helppoint,
  sign,
};

// One tile (1 x 1).
void draw_prop_tile(Canvas& tile, Prop prop);

// Gate (4 x 4): every tile of row r shows the bars sunk r thirds into the
// floor; row 0 is shut, row 3 empty (open). The gate's texture window slides
// from the top-right tile upwards as it opens.
void draw_gate_tile(Canvas& tile, int frame);

// Rescue copter (2 x 1, 128 px): frames 0 and 1 are two rotor positions.
void draw_copter_tile(Canvas& tile, int frame);

// The copter's body and rotor in that rotor position, without outline or
// shadow: drawn as on a 128 px tile, scaled by `scale` with that tile's top
// left at `at`.
void paint_copter(Canvas& art, int frame, Point at, float scale);

}  // namespace grimstep::assets
