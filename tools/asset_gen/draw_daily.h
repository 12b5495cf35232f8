#pragma once
// The daily board's own art: the roads and cars of its traffic lanes and the jelly
// wave that rises behind the hero.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// A small car seen from above, driving right (+x), two tiles wide (128 x 64).
void draw_car_tile(Canvas& tile, int frame);
// A strip of road between two rows: asphalt with edge lines and a dashed
// middle line, stretched across the corridor (256 x 64).
void draw_road_tile(Canvas& tile, int frame);
// A band of green jelly with bubbles, its front edge wobbling along the top,
// meant to be stretched across the corridor (256 x 64).
void draw_jelly_wave_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
