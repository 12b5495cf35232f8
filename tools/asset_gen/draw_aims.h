#pragma once
// The aim markers lying on the cells an item or an enemy can strike. They
// are shown see-through over every floor colour, so each stroke has a dark
// rim inside a light one: the dark rim reads on sand, the light one at night.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

enum class Aim { shotgun, grenade, jetpack, enemy, reload };

// One tile (1 x 1).
void draw_aim_tile(Canvas& tile, Aim aim);

}  // namespace grimstep::assets
