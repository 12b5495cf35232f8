#pragma once
// The per-level statistics behind the level grid: what each level's best
// run collected, the episode's rescued victims, and the episode's progress.
// They touch no widget, so they work whether or not a menu exists.

#include "game/core/G.h"

namespace grimstep {

// The levels of the episode, its empty slots left out.
int playable_level_count(const G::_levels_group& episode);
// The current episode; nullptr without a game, a player or such an episode.
G::_levels_group* current_episode();
// The global number of the last level before the episode `group`.
int levels_before(int group);
// Moves each episode's progress past the slots of levels still to come, so
// that finishing the level before a gap opens the next level there is.
void pass_levels_to_come();

// Sums the best rescue counts of the current episode's levels.
void calculate_saved_npc_count();
// Keeps the finished level's statistics, advances the episode when it
// was the newest level, and stores the progress.
void report_level_stat();
// Keeps the level's coin statistics (the caller stores).
void report_coins_stat();

}  // namespace grimstep
