#pragma once
// The particles of the effects: fire that burns down to smoke, dust and
// smoke puffs, muzzle and blast flashes, sparks, goo drops, flying chips,
// confetti, and the scorches and goo splats that stay on the floor.
//
// A sheet's columns are the frames a particle plays over its life and its
// rows the shapes a particle picks from at birth. Sheets drawn in light greys
// take the colour of their emitter; the others are drawn in their own colours
// and are shown through white.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// Frame 0 white-hot, 1 fireball, 2 breaking flames, 3 dark smoke; two rows of lumps.
void draw_fire_particle(Canvas& tile, int frame);
// Grey puffs, thick to thin; two rows.
void draw_smoke_particle(Canvas& tile, int frame);
// A burst of light: star, smaller star, ring, faint ring.
void draw_flash_particle(Canvas& tile, int frame);
// A glint shrinking to a dot; rows: four-pointed glint, diamond.
void draw_spark_particle(Canvas& tile, int frame);
// A goo drop: round, stretched, splashing, droplets; two rows.
void draw_goo_particle(Canvas& tile, int frame);
// A chip turning over as it flies; rows: splinter, stone.
void draw_chip_particle(Canvas& tile, int frame);
// A paper scrap turning over; four rows of colours.
void draw_confetti_particle(Canvas& tile, int frame);
// A burnt patch on the floor, one of four shapes.
void draw_scorch_stain(Canvas& tile, int shape);
// A splash of goo on the floor, one of four shapes.
void draw_goo_stain(Canvas& tile, int shape);
// The signs that rise over a head or a pick-up; each pops up over the four
// frames, small, too big, then settles.
enum class Sign { alarm, question, heart, sleep, plus };
void draw_sign_particle(Canvas& tile, int frame, Sign sign);
// The rays behind a new character, shown over the whole screen.
void draw_celebration_glow(Canvas& tile, int frame);

}  // namespace grimstep::assets
