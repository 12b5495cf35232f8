#pragma once
// The people of the game: the hero in each playable outfit, the victims who
// follow it, and the hero's jetpack flame. Everyone faces left; the game
// mirrors a sprite to face right.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// The hero's outfits, one sheet each: 0 is "hero", n is "hero_<n + 1>".
inline constexpr int kHeroOutfits = 6;

// Hero frames (4 x 4): 0 stand without item, 1 shotgun stand, 2 shotgun walk,
// 3 shotgun fire, 4 grenade stand, 5 grenade walk, 6 grenade throw,
// 7 jetpack stand, 8 jetpack walk, 9 jetpack flight, 10 knocked back (push,
// slide, dying), 11 dead, 12 walk without item, 13 cheer, 14 hurt, 15 asleep.
void draw_hero_tile(Canvas& tile, int frame, int outfit);

// Victim frames (4 x 4): 0 stand, 10 knocked back, 11 dead, 12 walk,
// 13 cheer; every other frame shows the standing pose.
void draw_victim_tile(Canvas& tile, int frame);

// Jetpack flame (4 x 1, 32 px): four flickers of one flame pointing down.
void draw_jet_flame_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
