/*
 * Files the counts of a run in the level's slot of its episode and moves the episode's progress
 * on. Progress is measured in global level numbers: they start at 1, run on through all episodes
 * and skip slots with an empty name. Code that compares with cur_lvl must count the same way,
 * starting from levels_before.
 */
#include "game/progress/level_statistics.h"

#include <algorithm>
#include <string>

#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"

namespace grimstep {

namespace {

using Episode = G::_levels_group;

// Where a level stands: the first episode slot that holds its name.
struct Slot {
  Episode* episode = nullptr;
  size_t index = 0;
};

// An unknown name gives a null episode, which callers must test before using the index.
Slot slot_of(const std::string& level_name) {
  for (Episode& e : G::GAME->levels_group) {
    const auto at = std::find(e.levels.begin(), e.levels.end(), level_name);
    if (at != e.levels.end()) return {&e, static_cast<size_t>(at - e.levels.begin())};
  }
  return {};
}

}  // namespace

int playable_level_count(const Episode& episode) {
  return static_cast<int>(std::count_if(episode.levels.begin(), episode.levels.end(),
                                        [](const std::string& name) { return !name.empty(); }));
}

Episode* current_episode() {
  return G::GAME && G::PL ? G::GAME->episode(G::PL->cur_levels_group) : nullptr;
}

// With 10 and 12 playable levels in the first two episodes, group 2 gives 22. A group past the end
// gives the total, and a negative one gives 0. The caller must make sure that G::GAME exists.
int levels_before(int group) {
  int n = 0;
  for (int g = 0; g < group && g < static_cast<int>(G::GAME->levels_group.size()); ++g)
    n += playable_level_count(G::GAME->levels_group[static_cast<size_t>(g)]);
  return n;
}

void pass_levels_to_come() {
  if (!G::GAME) return;
  for (size_t g = 0; g < G::GAME->levels_group.size(); ++g) {
    Episode& e = G::GAME->levels_group[g];
    int n = levels_before(static_cast<int>(g));
    for (const std::string& level : e.levels) {
      if (level.empty()) continue;
      ++n;
      // Counting upwards lets one pass cross several gaps in a row: with levels 5 and 6 still to
      // come, cur_lvl goes from 5 to 6 and then to 7.
      if (n == e.cur_lvl && level == Episode::kLevelToCome) ++e.cur_lvl;
    }
  }
}

void calculate_saved_npc_count() {
  if (!G::PL) return;
  player& pl = *G::PL;
  pl.saved_npc_count = 0;
  for (const player::_global_progress& p : pl.saved_npc)
    if (p.level_group == pl.cur_levels_group) pl.saved_npc_count += p.count;
}

void report_coins_stat() {
  if (!G::GAME || !G::PL) return;
  const Slot slot = slot_of(G::GAME->main_lvlname());
  if (!slot.episode) return;
  slot.episode->coin_opened[slot.index] = G::PL->saved_lvl_coins;
  slot.episode->coin_max[slot.index] = G::PL->total_lvl_coins;
}

void report_level_stat() {
  if (!G::GAME || !G::PL) return;
  const player& pl = *G::PL;
  const std::string name = G::GAME->main_lvlname();
  if (const Slot slot = slot_of(name); slot.episode) {
    Episode& e = *slot.episode;
    const size_t i = slot.index;
    e.coin_max[i] = pl.total_lvl_coins;
    e.victim_max[i] = pl.total_lvl_victims;
    e.coin_opened[i] = pl.saved_lvl_coins;
    // Rescues start from zero in each run, so the best one is kept. Coins are simply overwritten,
    // since set_global already counts those collected in earlier runs.
    e.victim_opened[i] = std::max(e.victim_opened[i], pl.saved_lvl_victims);
  }
  if (Episode* e = current_episode()) {
    int m = levels_before(pl.cur_levels_group);
    for (const std::string& level : e->levels) {
      if (level.empty()) continue;
      ++m;
      if (level != name) continue;
      // Only the newest level moves the episode on; replays leave it.
      if (m == e->cur_lvl) {
        // Sent before cur_lvl moves, so listeners still see the finished level as the newest.
        signals().newest_level_finished.emit(name);
        ++e->cur_lvl;
        pass_levels_to_come();
      }
      break;
    }
  }
  if (G::SL) G::SL->save_progress();
}

}  // namespace grimstep
