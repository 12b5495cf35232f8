#pragma once
// The monsters: one sheet per enemy kind, each with its own shape and
// colour, all with the same frame layout so every enemy template can use the
// same frame numbers. They face left like the hero.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

enum class EnemyKind { mops, sucker, sucker_spider, spider, kraken, kraken_spider, exploder, eye };

// Enemy frames (4 x 2): 0 stay, 1 walk, 2 attack, 3 pushed, 4 fall,
// 5 alarmed, 6 hurt, 7 dead.
void draw_enemy_tile(Canvas& tile, EnemyKind kind, int frame);

}  // namespace grimstep::assets
