// What the player buys and earns inside levels (checkpoints, hints, coin
// rewards), the settings switches bound to the settings screen, the daily
// date and the reset of all progress.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/progress/helppoint.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"

namespace grimstep {

namespace {

// Ties the player's place on the board to progress records and to the coin balance. A purchase
// records a position, subtracts a price looked up by the current episode and saves; the buy
// methods wrap those steps in one save. Taking a checkpoint is a separate step that copies the
// run's victim lists and the hero's position for a restart. The remaining methods change a field,
// then store or announce it, while the reset goes through clearing, saving and loading before the
// first level starts. Without G::SL changes stay in memory.
constexpr const char* kFirstLevel = "lvl_1";
// 86,400 seconds of 10,000,000 ticks each; 64 bits keep day * kTicksPerDay from overflowing an
// int.
constexpr int64_t kTicksPerDay = 864'000'000'000;
// The checkpoint's effects float above the hero.
const eng::Vec3 kCheckpointEffectLift{0, 1, 0};
const eng::Vec3 kPlusEffectLift{-0.45f, 1.1f, 0};

// With prices {10, 20, 30}, episode 1 costs 20, episode 5 is cut to index 2 and costs 30, and
// episode -1 costs 10. The empty list must be caught first, because size() - 1 would wrap around,
// and negatives before the cast to size_t.
int price_in_episode(const std::vector<int>& prices, int episode) {
  if (prices.empty()) return 0;
  if (episode < 0) return prices.front();
  return prices[std::min(static_cast<size_t>(episode), prices.size() - 1)];
}

void store_progress() {
  if (G::SL) G::SL->save_progress();
}

void store_settings() {
  if (G::SL) G::SL->save_sets();
}

// The object the player moves: the steered enemy on levels that have one,
// else the hero.
eng::Object* steered_object() {
  G* game = G::GAME;
  if (!game) return nullptr;
  if (game->cur_level.lvl && game->cur_level.lvl->controlable_ene) return game->cur_level.lvl->controlable_ene->object();
  return game->cur_level.heroT.get();
}

// Height is ignored: two positions match when their grid x and z agree.
bool same_cell(eng::Vec3 a, eng::Vec3 b) {
  const eng::Vec3 ca = G::grid_pos(a);
  const eng::Vec3 cb = G::grid_pos(b);
  return ca.x == cb.x && ca.z == cb.z;
}

}  // namespace

int player::checkpoint_price() const { return price_in_episode(checkpoint_cost, cur_levels_group); }

int player::helppoint_price() const { return price_in_episode(helppoint_cost, cur_levels_group); }

int player::balance() const { return G::decod(coins); }

void player::set_checkpoint() {
  G* game = G::GAME;
  eng::Object* hero_node = game ? game->cur_level.heroT.get() : nullptr;
  if (!hero_node) return;
  game->play_sound("get_checkpoint", true, false);
  // The copies are what a restart goes back to, so all three must be taken at the same moment as
  // the position below.
  dead_victims_CP = dead_victims;
  evaq_victims_CP = evaq_victims;
  open_victims_CP = open_victims;
  use_checkpoint = true;
  checkpoint = hero_node->position();
  if (Fobj* tile = checkpoint_tile_at(checkpoint)) {
    // Going back to an earlier checkpoint would undo this one.
    for (const auto& target : tile->Targets) {
      const Fobj* floor = target ? target->get_component<Fobj>() : nullptr;
      if (floor && floor->is_checkpoint) world().destroy(target.get());
    }
    // Destroyed after the loop, which still reads the tile's Targets.
    world().destroy(tile->object());
  }
  game->add_effect("add_checkpoint", checkpoint + kCheckpointEffectLift, 1);
  game->add_effect("add_plus", checkpoint + kPlusEffectLift, 1);
}

void player::add_checkpoint() {
  G* game = G::GAME;
  if (!game || !game->cur_level.heroT) return;
  opened_checkpoints.push_back({game->main_lvlname(), 0, 0, game->cur_level.heroT->position()});
  store_progress();
}

void player::substract_checkpoint_cost() {
  // Subtracting a plain price from the encoded balance leaves its offset in place. The balance is
  // not compared with the price here, so the caller settles whether the player can pay.
  coins -= checkpoint_price();
  store_progress();
}

void player::add_helppoint() {
  eng::Object* steered = steered_object();
  if (!steered) return;
  // G::GAME needs no check of its own: steered_object returns null when there is no game.
  opened_helppoints.push_back({G::GAME->main_lvlname(), 0, 0, steered->position()});
  store_progress();
}

void player::set_helppoint() {
  G* game = G::GAME;
  if (!game) return;
  game->play_sound("get_checkpoint", true, false);
  signals().screen_wanted.emit("helppoint");
  eng::Object* steered = steered_object();
  if (!steered) return;
  // Only the first sign in the steered object's cell is opened; empty entries are passed over.
  for (const auto& sign : game->cur_level.HELPPOINTS) {
    if (!sign || !same_cell(sign->object()->position(), steered->position())) continue;
    if (sign->oppened) sign->oppened->set_active(true);
    return;
  }
}

void player::substract_helppoint_cost() {
  coins -= helppoint_price();
  store_progress();
}

void player::buy_checkpoint() {
  // Both calls store progress themselves; running them inside save_as_one joins those saves into
  // one.
  auto buy = [this] {
    add_checkpoint();
    substract_checkpoint_cost();
  };
  if (G::SL)
    G::SL->save_as_one(buy);
  else
    buy();
}

void player::buy_helppoint() {
  auto buy = [this] {
    add_helppoint();
    set_helppoint();
    substract_helppoint_cost();
  };
  if (G::SL)
    G::SL->save_as_one(buy);
  else
    buy();
}

void player::add_fin_daily_coins() {
  coins += fin_daily_cost;  // the offset is added once, so encoded sums stay encoded
  store_progress();
}

void player::add_rewarded_coins() {
  coins += ad_rewarded_cost;
  store_progress();
}

void player::enable_Dpad(bool enable) {
  enable_dpad = enable;
  signals().settings_changed.emit();
  store_settings();
}

void player::switch_analytics() {
  enable_analytics = !enable_analytics;
  signals().settings_changed.emit();
  store_settings();
}

void player::switch_hold_screen_orintation() {
  // From free (0) the lock takes the present orientation, 1 for landscape or 2 otherwise; from 1
  // or 2 it returns to 0.
  if (hold_orientation <= 0)
    hold_orientation = world().screen().orientation() == eng::Orientation::Landscape ? 1 : 2;
  else
    hold_orientation = 0;
  apply_screen_orintation();
  store_settings();
  signals().settings_changed.emit();
}

void player::apply_screen_orintation() {
  eng::Screen& screen = world().screen();
  screen.auto_rotate = true;
  screen.rotate_to_landscape = hold_orientation != 2;
  screen.rotate_to_portrait = hold_orientation != 1;
  // For 0 this yields Portrait, but the test below then ignores it.
  const eng::Orientation locked = hold_orientation == 1 ? eng::Orientation::Landscape : eng::Orientation::Portrait;
  if (hold_orientation > 0 && screen.orientation() != locked) screen.requested = locked;
}

void player::change_player_CurDate(int day) {
  // A negative day steps back: -1 takes one day's ticks off. No limits are applied here.
  CurDate = eng::DateTime::from_ticks(CurDate.ticks() + day * kTicksPerDay);
  signals().player_date_changed.emit();
}

void player::reset_game() {
  G* game = G::GAME;
  if (!game) return;
  // Copied before anything is cleared, since the flags are put back from here by index.
  std::vector<bool> bought;
  for (const G::_chars& c : game->CHARS) bought.push_back(c.opened);
  if (G::SL) {
    // One transaction, or a game killed between the clearing and the saving
    // would lose the characters bought as well.
    G::SL->save_as_one([&] {
      G::SL->clear_all_saves();
      G::SL->reset_all();
      // The flags go back after reset_all and before save_all, so that the saved state includes
      // them. Both bounds are checked in case the character list changes length.
      for (size_t i = 0; i < bought.size() && i < game->CHARS.size(); ++i)
        game->CHARS[i].opened = bought[i];
      G::SL->save_all();
    });
    // Loading appends the stored lists to the ones in memory, so that the
    // stored ones are read back exactly once.
    for (auto* list : {&opened_coins, &opened_checkpoints, &opened_helppoints, &saved_npc}) list->clear();
    G::SL->load_all();
  }
  game->load_level(kFirstLevel);
}

}  // namespace grimstep
