#pragma once
// The drop of the hero in the fades between menu and level: the canopy, a
// striped dome whose cords run down to the figure hanging below, meeting at
// the bottom middle of the tile where the figure's shoulders go; and the
// wind's streaks rushing past, which the fade scrolls.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// One tile (1 x 1), wider than high.
void draw_parachute_tile(Canvas& tile, int frame);

// One tile (1 x 1), tall: streaks that wrap from the bottom edge to the top.
void draw_wind_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
