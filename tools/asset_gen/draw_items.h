#pragma once
// Pick-ups and the battery: icons the hero collects or pushes. Each item has
// its own shape and colour; a power-up shows its item over a bright burst
// with an arrow badge, so the two forms never look alike.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

enum class Item { coin, health, shotgun, grenade, jetpack, battery };

// One tile (1 x 1): the item resting on the floor.
void draw_item_tile(Canvas& tile, Item item);
// One tile (1 x 1): the power-up form of shotgun, grenade or jetpack.
void draw_power_up_tile(Canvas& tile, Item item);

}  // namespace grimstep::assets
