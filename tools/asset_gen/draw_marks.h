#pragma once
// Flat things lying on the floor (drawn as seen from straight above): floor
// hazards and devices, arrows, and the small pictures of the
// particle effects.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

enum class Mark {
  mine,
  mine_alert,
  broken_place,
  battery_place,
  evacuation_point,
  checkpoint,
  checkpoint_open,
  dailypoint_place,
  arrow,
  shadow,
};

// One tile (1 x 1).
void draw_mark_tile(Canvas& tile, Mark mark);

// Burning place (3 x 1): 0 off, 1 glowing, 2 burning.
void draw_burning_place_tile(Canvas& tile, int frame);

// Jetpack charging place (2 x 1): 0 without power, 1 powered.
void draw_charging_place_tile(Canvas& tile, int frame);

// Particles (4 x 4, 32 px): 0 spark, 1 smoke, 2 glow, 3 flame, 4 heart,
// 5 question mark, 6 exclamation mark, 7 Z, 8 wood chip, 9 slime blob,
// 10 plus, 11 star, 12 dust, 13 drop, 14 ring, 15 stone chip.
void draw_particle_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
