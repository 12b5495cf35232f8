/*
 * Keeps the player's lasting progress and rebuilds a level from it. set_global counts the fresh
 * board and takes out coins collected earlier; load_checkpoint then brings back the lists stored
 * at the checkpoint, moves the hero there and settles what lies behind it. It must run after
 * set_global, which clears the lists and zeroes the rescue count that it adds to. At the end of a
 * level, check_rate_before_fin_screen merges the rescues, files the statistics and picks the next
 * screen.
 */
#include "game/progress/player.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/check_point.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/objects/box.h"
#include "game/progress/helppoint.h"
#include "game/progress/save_load.h"
#include "game/progress/level_statistics.h"

namespace grimstep {

namespace {

// Start positions are whole cells; this only absorbs float noise.
constexpr float kSamePosition = 0.01f;

bool listed(const std::vector<eng::Vec3>& positions, eng::Vec3 p) {
  return std::any_of(positions.begin(), positions.end(),
                     [p](eng::Vec3 q) { return eng::distance(p, q) < kSamePosition; });
}

// Takes a grid object out of the level at once, so that later lookups in
// the same frame no longer meet it, and destroys its scene object.
void take_away(obj& o) {
  G* game = G::GAME;
  // The grid entry is found through Vto, so the object must not have been moved without updating
  // the grid. Because the entry in OBJS is erased too, never call this from inside a loop over
  // that list.
  game->grid_remove_obj(o.Vto, &o);
  remove_from(game->cur_level.OBJS, &o);
  o.world().destroy(o.object());
}

}  // namespace

// Returns the first checkpoint in the cell, or nullptr when there is no game, cell or checkpoint.
// Callers may use is_checkpoint of the result without testing it again.
Fobj* player::checkpoint_tile_at(eng::Vec3 pos) {
  G::_grid* cell = G::GAME ? G::GAME->cell(pos) : nullptr;
  if (!cell) return nullptr;
  for (const auto& f : cell->Fobjs)
    if (f && f->is_checkpoint) return f.get();
  return nullptr;
}

void player::_global_progress::reflect(eng::Reflector<_global_progress>& r) {
  r.field("level", &_global_progress::level)
      .field("level_group", &_global_progress::level_group)
      .field("count", &_global_progress::count)
      .field("pos", &_global_progress::pos);
}

void player::reflect(eng::Reflector<player>& r) {
  r.field("cur_level", &player::cur_level)
      .field("cur_levels_group", &player::cur_levels_group)
      .field("cur_hero", &player::cur_hero)
      .field("MAX_LIFE", &player::MAX_LIFE)
      .field("use_move_hold", &player::use_move_hold)
      .field("coins", &player::coins)
      .field("checkpoint_cost", &player::checkpoint_cost)
      .field("ad_rewarded_cost", &player::ad_rewarded_cost)
      .field("fin_daily_cost", &player::fin_daily_cost)
      .field("helppoint_cost", &player::helppoint_cost)
      .field("enable_sound", &player::enable_sound)
      .field("enable_music", &player::enable_music)
      .field("enable_dpad", &player::enable_dpad)
      .field("flip_control", &player::flip_control)
      .field("hold_orientation", &player::hold_orientation)
      .field("enable_analytics", &player::enable_analytics)
      .field("first_ask_control", &player::first_ask_control)
      .field("enable_shake", &player::enable_shake)
      .field("reduce_motion", &player::reduce_motion)
      .field("full_screen", &player::full_screen)
      .field("key_bindings", &player::key_bindings)
      .field("use_checkpoint", &player::use_checkpoint)
      .field("checkpoint", &player::checkpoint)
      .field("total_lvl_victims", &player::total_lvl_victims)
      .field("saved_lvl_victims", &player::saved_lvl_victims)
      .field("total_lvl_coins", &player::total_lvl_coins)
      .field("saved_lvl_coins", &player::saved_lvl_coins)
      .field("dead_victims", &player::dead_victims)
      .field("dead_victims_CP", &player::dead_victims_CP)
      .field("open_victims", &player::open_victims)
      .field("open_victims_CP", &player::open_victims_CP)
      .field("evaq_victims", &player::evaq_victims)
      .field("evaq_victims_CP", &player::evaq_victims_CP)
      .field("use_last_pos", &player::use_last_pos)
      .field("last_pos", &player::last_pos)
      .field("items", &player::items)
      .field("default_resolution", &player::default_resolution)
      .field("daily_open", &player::daily_open)
      .field("start_from_first_lvl", &player::start_from_first_lvl)
      .field("opened_coins", &player::opened_coins)
      .field("opened_checkpoints", &player::opened_checkpoints)
      .field("opened_helppoints", &player::opened_helppoints)
      .field("saved_npc", &player::saved_npc)
      .field("saved_npc_count", &player::saved_npc_count)
      .field("daily_ability_info_open", &player::daily_ability_info_open)
      .field("power_up_hint_seen", &player::power_up_hint_seen)
      .field("_FirstDailyDate", &player::first_daily_date)
      .method("set_checkpoint", &player::set_checkpoint)
      .method("add_checkpoint", &player::add_checkpoint)
      .method("substract_checkpoint_cost", &player::substract_checkpoint_cost)
      .method("add_helppoint", &player::add_helppoint)
      .method("set_helppoint", &player::set_helppoint)
      .method("substract_helppoint_cost", &player::substract_helppoint_cost)
      .method("buy_checkpoint", &player::buy_checkpoint)
      .method("add_fin_daily_coins", &player::add_fin_daily_coins)
      .method("add_rewarded_coins", &player::add_rewarded_coins)
      .method("enable_Dpad", &player::enable_Dpad)
      .method("switch_analytics", &player::switch_analytics)
      .method("switch_hold_screen_orintation", &player::switch_hold_screen_orintation)
      .method("apply_screen_orintation", &player::apply_screen_orintation)
      .method("change_player_CurDate", &player::change_player_CurDate)
      .method("reset_game", &player::reset_game);
  reflect_episodes(r);
}

void player::on_create() {
  // Turns the plain starting balance into its encoded form; later code must treat `coins` as
  // encoded.
  coins = G::cod(coins);
  FirstDailyDate = {2017, 1, 23};
  // Subscriptions cannot be copied out of an initializer list: moved in one by one.
  listening_.clear();
  // Signals reach every player object, so each handler checks that this one is the current player
  // before it records or answers anything.
  listening_.push_back(signals().victim_died.subscribe([this](eng::Vec3 start) {
    if (G::PL == this) dead_victims.push_back(start);
  }));
  listening_.push_back(signals().victim_met.subscribe([this](eng::Vec3 start) {
    if (G::PL == this) open_victims.push_back(start);
  }));
  // Questions are answered by writing through the reference. Leaving it untouched lets the asker's
  // default, or another listener's answer, stand.
  listening_.push_back(signals().sound_off_asked.subscribe([this](bool& off) {
    if (G::PL == this && !enable_sound) off = true;
  }));
  listening_.push_back(signals().motion_reduced_asked.subscribe([this](bool& reduced) {
    if (G::PL == this && reduce_motion) reduced = true;
  }));
  listening_.push_back(signals().character_asked.subscribe([this](int& index) {
    if (G::PL == this) index = cur_hero;
  }));
  listening_.push_back(signals().life_cap_asked.subscribe([this](int& cap) {
    if (G::PL == this) cap = MAX_LIFE;
  }));
}

// Forgets the running lists and their checkpoint copies alike, so nothing is left for
// load_checkpoint to bring back. The stored position stays, but use_checkpoint no longer vouches
// for it.
void player::clear_local() {
  use_checkpoint = false;
  dead_victims.clear();
  dead_victims_CP.clear();
  open_victims.clear();
  open_victims_CP.clear();
  evaq_victims.clear();
  evaq_victims_CP.clear();
}

void player::set_global() {
  G* game = G::GAME;
  if (!game) return;
  G::_level& lv = game->cur_level;
  // Only the running lists are emptied. The _CP copies must survive, since load_checkpoint
  // restores from them.
  dead_victims.clear();
  open_victims.clear();
  evaq_victims.clear();
  total_lvl_coins = 0;
  saved_lvl_coins = 0;
  // References to destroyed victims are dropped first, or they would be counted in the total.
  eng::drop_gone(lv.VICTIMS);
  total_lvl_victims = static_cast<int>(lv.VICTIMS.size());
  saved_lvl_victims = 0;
  // Coins and victims hidden in boxes join these counts with the boxes.
  for (const auto& o : lv.OBJS) {
    if (!o) continue;
    if (o->name == kind::coin) ++total_lvl_coins;
    const box* b = o->object()->get_component<box>();
    if (!b || !b->content) continue;
    if (b->content->name() == kind::coin) ++total_lvl_coins;
    if (b->content->name() == kind::victim) ++total_lvl_victims;
  }
  // Comes after the counting, so that coins taken out here still belong to the total: of 5 coins
  // with 2 collected earlier, the level shows 2 of 5.
  remove_collected_coins(game->main_lvlname());
  unlock_all_level_checkpoints();
}

void player::remove_collected_coins(const std::string& level_name) {
  for (const _global_progress& coin : opened_coins) {
    if (coin.level != level_name) continue;
    obj* o = G::GAME->get_obj(coin.pos);
    // The recorded cell may hold a box in place of a loose coin, and then the whole box goes. If
    // anything else stands there, nothing is removed or counted.
    if (!o || (o->name != kind::coin && o->name != kind::box)) continue;
    take_away(*o);
    ++saved_lvl_coins;
  }
}

void player::unlock_all_level_checkpoints() {
  if (!G::GAME) return;
  for (const auto& f : G::GAME->cur_level.FOBJS)
    if (f && f->is_checkpoint) f->is_checkpoint->set_opened(true);
}

void player::load_checkpoint() {
  // The lists are restored before the check for a hero, so they are right even when there is
  // nobody to move.
  dead_victims = dead_victims_CP;
  evaq_victims = evaq_victims_CP;
  open_victims = open_victims_CP;
  G* game = G::GAME;
  obj* hero_obj = game ? game->cur_level.heroO.get() : nullptr;
  if (!hero_obj) return;
  // The hero leaves the grid while Vto still names the old cell; after the move that entry could
  // no longer be found this way.
  game->grid_remove_obj(hero_obj->Vto, hero_obj);
  hero_obj->pos2(checkpoint);

  Fobj* tile = checkpoint_tile_at(checkpoint);
  if (!tile) return;
  // A copy of the live targets, so that destroying objects below cannot disturb the list being
  // walked.
  std::vector<eng::Object*> targets;
  for (const auto& t : tile->Targets)
    if (t) targets.push_back(t.get());
  // Dead victims go in a pass of their own, before any met victim is placed, so they do not block
  // the cells next to the checkpoint.
  for (eng::Object* t : targets)
    if (obj* o = t->get_component<obj>(); o && o->name == kind::victim && listed(dead_victims, o->Vstart))
      take_away(*o);

  const check_point& cp = *tile->is_checkpoint;
  if (hero* h = game->cur_level.heroS.get()) {
    if (hero::_item* jet = h->item(hero_item::jetpack); jet && cp.empty_jetpack) jet->count = 0;
    const std::pair<hero_item, bool> switches[] = {{hero_item::shotgun, cp.shotgun_enable},
                                                   {hero_item::grenade, cp.grenade_enable},
                                                   {hero_item::jetpack, cp.jetpack_enable}};
    // The checkpoint's flags are assigned both ways: an item it does not allow is switched off,
    // even if the level start had it on.
    for (const auto& [which, enable] : switches)
      if (hero::_item* it = h->item(which)) it->enable = enable;
  }
  restore_behind_checkpoint(*tile->object(), targets);
}

// Decides what becomes of each target. Evacuated victims are counted and removed, met ones move
// next to the checkpoint, and other victims stay where they are. Objects with a checkpoint place
// move to it, and the rest are removed unless a listener asks to keep them.
void player::restore_behind_checkpoint(eng::Object& tile, const std::vector<eng::Object*>& targets) {
  G* game = G::GAME;
  for (eng::Object* t : targets) {
    if (t->destroy_pending()) continue;  // a dead victim taken away above
    obj* o = t->get_component<obj>();
    if (o && o->name == kind::victim) {
      if (listed(evaq_victims_CP, o->Vstart)) {
        ++saved_lvl_victims;
        take_away(*o);
      } else if (listed(open_victims_CP, o->Vstart)) {
        place_next_to_checkpoint(*o);
      }
    } else if (o && o->use_checkpoint_place) {
      game->grid_remove_obj(o->Vto, o);
      o->pos2(o->checkpoint_place);
    } else if (!ask(signals().kept_behind_checkpoint, *t)) {
      // Sent while the object is still whole, so listeners can read it before it is destroyed.
      signals().removed_behind_checkpoint.emit(*t);
      if (o)
        take_away(*o);
      else
        world().destroy(t);
    }
  }
  // The tile goes last: load_checkpoint has read its settings by now, and nothing uses it
  // afterwards.
  world().destroy(&tile);
}

// Tries the four neighbouring cells and takes the first that is inside the world and empty; for a
// checkpoint at (4, 0, 7) these are z 8 and 6, and x 5 and 3. The order is shuffled when the event
// queue exists and fixed otherwise. If no cell is free, the victim stays where it was.
void player::place_next_to_checkpoint(obj& victim) {
  G* game = G::GAME;
  std::vector<eng::Vec3> around = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
  if (G::EV) around = G::EV->ShuffleV3List(around);
  for (eng::Vec3 step : around) {
    const eng::Vec3 cell = checkpoint + step;
    if (game->out_of_world(cell) || game->get_obj(cell)) continue;
    // The start position names the victim across reloads; it must survive the move.
    const eng::Vec3 start = victim.Vstart;
    game->grid_remove_obj(victim.Vto, &victim);
    victim.pos2(cell);
    victim.Vstart = start;
    return;
  }
}

// Switches on the bought state of each sign listed for this level. Both positions are brought to
// the grid and only x and z are compared, so a difference in height does not matter.
void player::load_helppoint() {
  G* game = G::GAME;
  if (!game) return;
  const std::string level_name = game->main_lvlname();
  for (const _global_progress& bought : opened_helppoints) {
    if (bought.level != level_name) continue;
    const eng::Vec3 cell = G::grid_pos(bought.pos);
    for (const auto& h : game->cur_level.HELPPOINTS) {
      // A sign that is gone gets a dummy position here and is skipped by the null test on the next
      // line.
      const eng::Vec3 at = h ? G::grid_pos(h->object()->position()) : eng::Vec3{};
      if (!h || at.x != cell.x || at.z != cell.z) continue;
      if (h->oppened) h->oppened->set_active(true);
      break;
    }
  }
}

void player::prepare_daily() {
  // Both dates come from one reading of the clock, so they cannot fall on different sides of
  // midnight.
  CurDate = world().clock().now();
  today = {CurDate.year, CurDate.month, CurDate.day};
}

void player::add_coin(eng::Vec3 V3, const std::string& LVLname) {
  opened_coins.push_back({LVLname, 0, 0, V3});
  ++saved_lvl_coins;
  ++coins;  // one more coin on the encoded balance is one more coin decoded
  // Needs the raised saved_lvl_coins, which it copies into the level's slot; saving comes last so
  // that the coin, the balance and the statistics are stored together.
  report_coins_stat();
  if (G::SL) G::SL->save_progress();
}

// Keeps one entry per level with its best rescue count: with 2 stored, a run with 1 leaves 2 and a
// run with 3 makes it 3. A first run adds an entry even when nobody was rescued.
void player::add_opened_victims() {
  if (!G::GAME) return;
  const std::string level_name = G::GAME->main_lvlname();
  const auto best = std::find_if(saved_npc.begin(), saved_npc.end(),
                                 [&](const _global_progress& p) { return p.level == level_name; });
  if (best != saved_npc.end())
    best->count = std::max(best->count, saved_lvl_victims);
  else
    saved_npc.push_back({level_name, cur_levels_group, saved_lvl_victims, {}});
}

void player::check_rate_before_fin_screen() {
  G* game = G::GAME;
  if (!game) return;
  // Must come before report_level_stat, which saves the progress; otherwise this run's rescues
  // would miss that save.
  add_opened_victims();
  signals().level_results_counted.emit();
  report_level_stat();
  const std::string level_name = game->main_lvlname();
  if (const G::_levels_group* found = game->episode(cur_levels_group)) {
    const G::_levels_group& episode = *found;
    const auto slot = std::find(episode.levels.begin(), episode.levels.end(), level_name);
    if (slot != episode.levels.end()) {
      const auto i = static_cast<size_t>(slot - episode.levels.begin());
      // This is the index of the slot within the episode, with empty slots counted, unlike the
      // global numbers behind cur_lvl.
      game->cur_level.lvl_N = static_cast<int>(i);
      eng::KvStore* store = world().store();
      // Without a store the request could not be remembered, so it is not made.
      if (episode.rate_ask[i] && store) {
        // Group 1 and a level named "abc" give a key that starts with "rate_lg1_abc_V" and ends in
        // the app's version, so a new version may ask again.
        const std::string key = "rate_lg" + std::to_string(cur_levels_group) + "_" + level_name +
                                "_V" + world().app().version;
        if (!store->has(key)) {
          signals().screen_wanted.emit("rate_game_1");
          // Only the key's presence matters, not its value. It is set when the question is shown,
          // so closing the screen unanswered does not bring it back.
          store->set_int(key, 0);
          // Leaves early so that the finish screen does not replace the question just asked for.
          return;
        }
      }
    }
  }
  signals().screen_wanted.emit("fin_level_screen");
}

}  // namespace grimstep
