// The player's choice of episode, and the way back from the coin screen to
// the character it was opened for.

#include <algorithm>

#include "engine/reflect.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"

namespace grimstep {

void player::reflect_episodes(eng::Reflector<player>& r) {
  r.method("set_cur_levels_group", &player::set_cur_levels_group)
      .method("change_cur_levels_group", &player::change_cur_levels_group)
      .method("check_add_coin_back_to_shop", &player::check_add_coin_back_to_shop);
}

void player::set_cur_levels_group(int episode) {
  // Kept on a real episode: an arrow pressed past either end stays put.
  const int last = G::GAME ? static_cast<int>(G::GAME->levels_group.size()) - 1 : 0;
  cur_levels_group = std::clamp(episode, 0, std::max(last, 0));
  signals().episode_changed.emit();
}

void player::change_cur_levels_group(int steps) { set_cur_levels_group(cur_levels_group + steps); }

void player::check_add_coin_back_to_shop() { signals().back_to_shop_asked.emit(); }

}  // namespace grimstep
