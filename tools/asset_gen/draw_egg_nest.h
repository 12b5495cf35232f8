#pragma once
// The egg nest of the last fight and the closing scene: the eggs with their
// cracks, the twig nest they lie round, and the defeated flyer's eye that
// watches the closing scene, and the party on the photo taken there.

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

// The front layer of the closing scene's photo (160 x 120): cobbles,
// bunting and confetti, clear above so the town and the night sky show.
void draw_selfie_square_near(Canvas& c, int);

}  // namespace grimstep::assets
