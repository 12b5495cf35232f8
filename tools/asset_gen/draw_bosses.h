#pragma once
// The bosses: sheets of 128-pixel tiles, each drawn over a 2 by 2 cell body.
// The brood mother walks on eight legs with her brood on her back; the
// flyer hangs under bat wings with one great eye, and its carcass keeps an
// empty socket that the escaped eye returns to.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// Brood mother (4 x 1): 0 stay, 1 attack, 2 walk, 3 dead.
void draw_boss1_tile(Canvas& tile, int frame);
// Flyer (4 x 1): 0 airborne, 1 diving, 2 knocked down (or asleep), 3 carcass.
void draw_boss2_tile(Canvas& tile, int frame);
// One bat wing of the flyer, reaching to the left; the right one is mirrored.
void draw_boss2_wing_tile(Canvas& tile, int frame);
// The carcass's eye white, and its pupil.
void draw_boss2_glaz_tile(Canvas& tile, int frame);
void draw_boss2_pupil_tile(Canvas& tile, int frame);
// The flyer's shadow on the ground.
void draw_boss_shadow_tile(Canvas& tile, int frame);
// The brood mother's sweep: a ring of slashing claws.
void draw_boss1_sweep_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
