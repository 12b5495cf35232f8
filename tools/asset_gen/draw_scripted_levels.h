#pragma once
// The pieces of the scripted levels: the gumster, the drain that takes a
// steered eye home, the eye generator and its eye, and the pointer that
// marks a survivor still to bring along.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// Gumster (4 x 3): 0 awake, 8 leaping, 10 asleep; the other frames awake.
void draw_gumster_tile(Canvas& tile, int frame);
// The drain, lying on the floor (1 x 1).
void draw_eye_drain_tile(Canvas& tile, int frame);
// The eye generator's housing (1 x 1).
void draw_eye_generator_tile(Canvas& tile, int frame);
// Its eye (4 x 1): 0 shut, 1 half open, 2 open, 3 wide open and glowing.
void draw_generator_eye_tile(Canvas& tile, int frame);
// The pointer over a survivor (1 x 1).
void draw_survivor_pointer_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
