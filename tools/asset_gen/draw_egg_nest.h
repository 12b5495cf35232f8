#pragma once
// The egg nest of the last fight and the closing scene: the eggs with their
// cracks, the twig nest they lie round, and the defeated flyer's eye that
// watches the closing scene.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// An egg of the nest (3 x 1): 0 whole, 1 cracked across, 2 split open and
// oozing, so a hurt egg reads at a glance.
void draw_nest_egg_tile(Canvas& tile, int frame);

// A wide bowl of woven twigs with a slimy hollow: the nest.
void draw_nest_tile(Canvas& tile, int);

// The flyer's eye lying on the ground, white with red veins (its pupil
// is a sprite of its own that glances about).
void draw_flyer_eye_tile(Canvas& tile, int);
void draw_flyer_pupil_tile(Canvas& tile, int);

}  // namespace grimstep::assets
