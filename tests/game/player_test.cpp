// The player's progress played through level loads: coins collected in
// earlier runs, the best rescue count, the rating request, the restart from
// a checkpoint, bought hints, the reset of all progress, the orientation
// lock and the daily date.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/kv_store.h"
#include "engine/platform.h"
#include "game/core/check_point.h"
#include "game/progress/helppoint.h"
#include "game/progress/save_load.h"
#include "level_world.h"
#include "tests/engine/scratch_dir.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::CodeLevels;
using testing::LevelWorld;
using testing::Piece;

class PlayerTest : public LevelWorld {
 protected:
  void start_in(const std::string& name) {
    // A test that needs its own content calls start_game() first, and this check keeps that game
    // from being replaced by a default one.
    if (!game) start_game();
    step();
    game->load_level(name);
    settle();
    ASSERT_TRUE(loaded(name));
  }

  void reload() {
    // An empty name loads the current level again. The player's fields stay as they are, which is
    // how a test hands checkpoint data to the reload.
    game->load_level("");
    settle();
  }
};

TEST_F(PlayerTest, BalanceIsHeldEncoded) {
  // The balance is set as a plain 5 while the player is being made. Reading it back through
  // G::decod gives 5, so the player has encoded it in between.
  player& p = make<player>("PL2", {}, [](player& x) { x.coins = 5; });
  EXPECT_EQ(G::decod(p.coins), 5);
  EXPECT_EQ(p.FirstDailyDate, (eng::DateTime{2017, 1, 23}));
}

TEST_F(PlayerTest, CoinsCollectedInEarlierRunsOfTheLevelOrItsVariantsStayCollected) {
  const std::vector<Piece> pieces = {{"coin", {1, 0, 1}, Piece::grid, "coin_a"},
                                     {"coin", {2, 0, 1}, Piece::grid, "coin_b"},
                                     {"box", {3, 0, 1}},
                                     {"wall", {0, 0, 0}}};
  levels->drafts["lvl_1"].pieces = pieces;
  levels->drafts["lvl_1_road"].pieces = pieces;
  // The first entry removes coin_a and the second removes the box standing on its cell. The third
  // has the position of coin_b but belongs to lvl_2, so coin_b stays. The same lvl_1 entries must
  // also count for lvl_1_road.
  pl->opened_coins = {{"lvl_1", 0, 0, {1, 0, 1}}, {"lvl_1", 0, 0, {3, 0, 1}}, {"lvl_2", 0, 0, {2, 0, 1}}};
  for (const std::string name : {"lvl_1", "lvl_1_road"}) {
    SCOPED_TRACE(name);
    start_in(name);
    EXPECT_EQ(pl->total_lvl_coins, 2);
    EXPECT_EQ(pl->saved_lvl_coins, 2);
    EXPECT_EQ(piece("coin_a"), nullptr);
    EXPECT_EQ(piece("box"), nullptr);
    EXPECT_NE(piece("coin_b"), nullptr);
  }
}

TEST_F(PlayerTest, ACollectedCoinIsGoneWhenTheLevelIsPlayedAgain) {
  levels->drafts["lvl_1"].pieces = {{"coin", {2, 0, 1}}, {"wall", {0, 0, 0}}};
  start_in("lvl_1");
  // Taken before the coin is added, so the test does not depend on the balance the fixture starts
  // with.
  const int balance = G::decod(pl->coins);
  pl->add_coin({2, 0, 1}, "lvl_1");
  EXPECT_EQ(G::decod(pl->coins), balance + 1);
  EXPECT_EQ(pl->saved_lvl_coins, 1);
  game->restart_level();
  settle();
  EXPECT_EQ(piece("coin"), nullptr);
  // Still 1 after the restart: a coin remembered from the earlier run is counted once, not added
  // on top of the old count.
  EXPECT_EQ(pl->saved_lvl_coins, 1);
  EXPECT_EQ(pl->total_lvl_coins, 1);
}

TEST_F(PlayerTest, BestRescueCountIsNeverLowered) {
  levels->drafts["lvl_1_end"].pieces = {{"wall", {0, 0, 0}}};
  levels->drafts["lvl_2"].pieces = {{"wall", {0, 0, 0}}};
  // The record is kept under lvl_1 while lvl_1_end is played, so the variant has to find and raise
  // its base level's entry.
  pl->saved_npc = {{"lvl_1", 0, 3, {}}};
  start_in("lvl_1_end");
  // Starting from a best of 3, a rescue of 1 changes nothing, 5 raises it to 5, and 4 leaves it
  // there.
  for (const auto& [rescued, best] : std::vector<std::pair<int, int>>{{1, 3}, {5, 5}, {4, 5}}) {
    pl->saved_lvl_victims = rescued;
    pl->add_opened_victims();
    EXPECT_EQ(pl->saved_npc[0].count, best) << rescued;
  }
  // A level without a record gets a new entry, which takes its episode from this field.
  pl->cur_levels_group = 2;
  start_in("lvl_2");
  pl->saved_lvl_victims = 2;
  pl->add_opened_victims();
  ASSERT_EQ(pl->saved_npc.size(), 2u);
  EXPECT_EQ(pl->saved_npc[1].level, "lvl_2");
  EXPECT_EQ(pl->saved_npc[1].level_group, 2);
  EXPECT_EQ(pl->saved_npc[1].count, 2);
}

TEST_F(PlayerTest, RatingIsRequestedOncePerLevelAndVersion) {
  eng::test_support::ScratchDir dir;
  world.set_store(eng::KvStore::open(dir.path("store.sqlite")));
  levels->drafts["lvl_3"].pieces = {{"wall", {0, 0, 0}}};
  levels->drafts["lvl_4"].pieces = {{"wall", {0, 0, 0}}};
  start_game([](G& g) {
    g.levels_group.resize(1);
    // The position in the list is what lvl_N reports later: 2 for lvl_3 and 3 for lvl_4. rate_ask
    // uses the same index, so only lvl_3 asks for a rating.
    g.levels_group[0].levels[2] = "lvl_3";
    g.levels_group[0].levels[3] = "lvl_4";
    g.levels_group[0].rate_ask[2] = true;
  });
  start_in("lvl_3");
  pl->check_rate_before_fin_screen();
  EXPECT_EQ(ui->cur_group, "rate_game_1");
  EXPECT_EQ(game->cur_level.lvl_N, 2);
  // Moves off the rating screen, so the second check has to choose a screen again. The request has
  // been made already, and the result screen comes instead.
  ui->show_group("game_level");
  pl->check_rate_before_fin_screen();
  EXPECT_EQ(ui->cur_group, "fin_level_screen");

  start_in("lvl_4");
  pl->check_rate_before_fin_screen();
  EXPECT_EQ(ui->cur_group, "fin_level_screen");
  EXPECT_EQ(game->cur_level.lvl_N, 3);
}

TEST_F(PlayerTest, RestartFromACheckpointRestoresWhatLayBehindIt) {
  CodeLevels::Draft& d = levels->drafts["lvl_1"];
  d.pieces = {
      {"wall", {0, 0, 0}},
      {"hero", {1, 0, 1}, Piece::hero_piece},
      {"checkpoint", {4, 0, 1}, Piece::floor},
      {"victim", {6, 0, 1}, Piece::grid, "evacuated"},
      {"victim", {6, 0, 3}, Piece::grid, "follower"},
      {"victim", {7, 0, 1}, Piece::grid, "dead"},
      {"victim", {7, 0, 3}, Piece::grid, "waiting"},
      {"ene", {8, 0, 2}},
      {"crate", {8, 0, 4}},
      {"wall", {9, 0, 5}, Piece::grid, "far_wall"},
  };
  // Runs on the built level to add what the piece list cannot express: the checkpoint component,
  // its targets and the crate's second place.
  d.extra = [](eng::World&, eng::Object& root) {
    eng::Object* tile = root.find_child("checkpoint");
    check_point* cp = tile->add_component<check_point>();
    cp->empty_jetpack = true;
    cp->grenade_enable = false;
    Fobj* f = tile->get_component<Fobj>();
    f->is_checkpoint = cp;
    // The targets are the pieces that the restart deals with. far_wall is left out of them.
    for (const char* behind : {"evacuated", "follower", "dead", "waiting", "ene", "crate"})
      f->Targets.emplace_back(root.find_child(behind));
    obj* crate = root.find_child("crate")->get_component<obj>();
    crate->use_checkpoint_place = true;
    // The crate starts at (8, 0, 4) and has to stand here after a restart from the checkpoint.
    crate->checkpoint_place = {5, 0, 4};
  };
  start_in("lvl_1");
  pl->use_checkpoint = true;
  pl->checkpoint = {4, 0, 1};
  // Victims are matched by the cell they start on. (6, 0, 1) is the evacuated one, (6, 0, 3) the
  // follower and (7, 0, 1) the dead one. The victim on (7, 0, 3) is in no list and so must still
  // be waiting.
  pl->evaq_victims_CP = {{6, 0, 1}};
  pl->open_victims_CP = {{6, 0, 3}};
  pl->dead_victims_CP = {{7, 0, 1}};
  reload();

  EXPECT_EQ(game->cur_level.heroT->position(), Vec3(4, 0, 1));
  EXPECT_EQ(pl->saved_lvl_victims, 1);
  EXPECT_EQ(piece("evacuated"), nullptr);
  EXPECT_EQ(piece("dead"), nullptr);
  EXPECT_EQ(piece("ene"), nullptr);
  EXPECT_EQ(piece("checkpoint"), nullptr);
  EXPECT_NE(piece("waiting"), nullptr);
  EXPECT_EQ(piece("crate")->position(), Vec3(5, 0, 4));
  // The object's position and the game's lookup by cell have to move together, otherwise the crate
  // would stand on one cell and be found on another.
  EXPECT_EQ(game->get_obj({5, 0, 4}), piece("crate")->get_component<obj>());

  const obj* follower = piece("follower")->get_component<obj>();
  const Vec3 at = follower->object()->position();
  // The sum of the two distances is 1 for the four cells directly beside the hero. Which of them
  // is used is left open.
  EXPECT_EQ(std::abs(at.x - 4) + std::abs(at.z - 1), 1) << at.x << "," << at.z;
  // The follower is moved next to the hero but keeps its original start cell, and the lookup for
  // that cell has to be empty.
  EXPECT_EQ(follower->Vstart, Vec3(6, 0, 3));
  EXPECT_EQ(game->get_obj(at), follower);
  EXPECT_EQ(game->get_obj({6, 0, 3}), nullptr);

  const hero& h = *game->cur_level.heroS;
  // These follow from the two flags set on the checkpoint: one item has lost its count and another
  // is disabled, while the first item is untouched.
  EXPECT_EQ(h.items[2].count, 0);
  EXPECT_FALSE(h.items[1].enable);
  EXPECT_TRUE(h.items[0].enable);
  EXPECT_EQ(pl->dead_victims, pl->dead_victims_CP);
}

TEST_F(PlayerTest, BoughtHintsOfTheLevelShowAsBought) {
  levels->drafts["lvl_1"].pieces = {{"wall", {0, 0, 0}}};
  levels->drafts["lvl_1"].extra = [](eng::World& w, eng::Object& root) {
    for (Vec3 at : {Vec3{3, 0, 3}, Vec3{5, 0, 1}}) {
      auto sign = w.make_detached("sign");
      sign->set_local_position(at);
      auto bought = w.make_detached("bought");
      bought->set_active(false);
      // The pointer is taken before the child is moved into the sign. The move passes on ownership
      // only, so it still points to the same object afterwards.
      sign->add_component<helppoint>()->oppened = bought.get();
      w.add_detached_child(sign.get(), std::move(bought));
      w.add_detached_child(&root, std::move(sign));
    }
  };
  // The stored position is slightly off and must still match the sign at (3, 0, 3). The second
  // entry fits the other sign exactly but names another level, so that sign stays unbought.
  pl->opened_helppoints = {{"lvl_1", 0, 0, {3.2f, 0, 2.9f}}, {"lvl_9", 0, 0, {5, 0, 1}}};
  start_in("lvl_1");
  ASSERT_EQ(game->cur_level.HELPPOINTS.size(), 2u);
  EXPECT_TRUE(game->cur_level.HELPPOINTS[0]->oppened->active_self());
  EXPECT_FALSE(game->cur_level.HELPPOINTS[1]->oppened->active_self());
}

TEST_F(PlayerTest, AHintBoughtWithExactlyEnoughCoinsLeavesNothingAndShowsAsBought) {
  // The hero stands on the cell of the sign, and that position is the one recorded with the
  // purchase.
  levels->drafts["lvl_1"].pieces = {{"wall", {0, 0, 0}}, {"hero", {3, 0, 2}, Piece::hero_piece}};
  levels->drafts["lvl_1"].extra = [](eng::World& w, eng::Object& root) {
    auto sign = w.make_detached("sign");
    sign->set_local_position({3, 0, 2});
    auto bought = w.make_detached("bought");
    bought->set_active(false);
    sign->add_component<helppoint>()->oppened = bought.get();
    w.add_detached_child(sign.get(), std::move(bought));
    w.add_detached_child(&root, std::move(sign));
  };
  start_in("lvl_1");
  // The second episode has no price of its own and pays the last one listed.
  pl->helppoint_cost = {3, 5};
  // Index 2 lies past the two listed prices, so the last price, 5, applies. With a balance of 5
  // this also tests the boundary: an equal amount is enough, and 0 is left.
  pl->cur_levels_group = 2;
  pl->coins = G::cod(5);
  pl->add_helppoint();
  pl->set_helppoint();
  pl->substract_helppoint_cost();
  EXPECT_EQ(G::decod(pl->coins), 0);
  EXPECT_EQ(ui->cur_group, "helppoint");
  ASSERT_EQ(pl->opened_helppoints.size(), 1u);
  EXPECT_EQ(pl->opened_helppoints[0].level, "lvl_1");
  EXPECT_EQ(pl->opened_helppoints[0].pos, Vec3(3, 0, 2));
  EXPECT_TRUE(game->cur_level.HELPPOINTS[0]->oppened->active_self());
}

TEST_F(PlayerTest, AResetKeepsBoughtCharactersAndHintsAndStartsTheFirstLevel) {
  // SQLite keeps a database with this name in memory, so the test leaves no file behind.
  world.set_store(eng::KvStore::open(":memory:"));
  auto& saves = make<save_load>("SL", {});
  levels->drafts["lvl_1"].pieces = {{"wall", {0, 0, 0}}};
  levels->drafts["lvl_4"].pieces = {{"wall", {0, 0, 0}}};
  start_game([&](G& g) {
    g.shares.SL = &saves;
    for (const char* name : {"scout", "medic", "smith"}) g.CHARS.emplace_back().name = name;
    g.CHARS[1].opened = true;
  });
  start_in("lvl_4");
  pl->coins = G::cod(30);
  pl->opened_coins = {{"lvl_4", 0, 0, {1, 0, 1}}};
  pl->opened_helppoints = {{"lvl_4", 0, 0, {2, 0, 2}}};
  pl->saved_npc = {{"lvl_4", 0, 3, {}}};
  // Unlike save_load::reset_all(), which closes an opened character, this reset keeps it. Opened
  // hints stay as well, while coins, rescue records and the balance are cleared.
  pl->reset_game();
  settle();
  EXPECT_TRUE(loaded("lvl_1"));
  EXPECT_FALSE(loaded("lvl_4"));
  EXPECT_TRUE(game->CHARS[1].opened);
  EXPECT_FALSE(game->CHARS[2].opened);
  EXPECT_EQ(pl->opened_helppoints.size(), 1u);
  EXPECT_TRUE(pl->opened_coins.empty());
  EXPECT_TRUE(pl->saved_npc.empty());
  EXPECT_EQ(G::decod(pl->coins), 0);
}

TEST_F(PlayerTest, TheOrientationLockHoldsTheShapeTheScreenHasAndFreesItAgain) {
  start_game();
  step();
  eng::Screen& screen = world.screen();
  struct Case {
    int width, height;
    int held;
    bool landscape, portrait;
  };
  for (const Case c : {Case{1280, 720, 1, true, false}, Case{720, 1280, 2, false, true}}) {
    SCOPED_TRACE(c.held);
    screen.width = c.width;
    screen.height = c.height;
    // The first call locks the shape the screen has at the moment, and the second call releases
    // the lock. No turn is requested, because the screen already has the locked shape.
    pl->switch_hold_screen_orintation();
    EXPECT_EQ(pl->hold_orientation, c.held);
    EXPECT_EQ(screen.rotate_to_landscape, c.landscape);
    EXPECT_EQ(screen.rotate_to_portrait, c.portrait);
    EXPECT_FALSE(screen.requested.has_value());
    pl->switch_hold_screen_orintation();
    EXPECT_EQ(pl->hold_orientation, 0);
    EXPECT_TRUE(screen.rotate_to_landscape && screen.rotate_to_portrait);
  }
  // A landscape lock met by a portrait screen turns it first.
  pl->hold_orientation = 1;
  // The loop left the screen at 720 by 1280, so the landscape lock does not match and a turn has
  // to be requested.
  pl->apply_screen_orintation();
  EXPECT_EQ(screen.requested, eng::Orientation::Landscape);
}

TEST_F(PlayerTest, TheSelectedDailyDateMovesByWholeDaysAcrossMonthEnds) {
  pl->CurDate = {2024, 2, 28, 9, 15, 0};
  // 2024 is a leap year, so two days after 28 February is 1 March.
  pl->change_player_CurDate(2);
  EXPECT_EQ(pl->CurDate, (eng::DateTime{2024, 3, 1, 9, 15, 0}));
  // From 1 March, 29 days lead back to 1 February, 31 more to 1 January, and the last one to 31
  // December 2023. The time of day stays at 9:15.
  pl->change_player_CurDate(-61);
  EXPECT_EQ(pl->CurDate, (eng::DateTime{2023, 12, 31, 9, 15, 0}));
}

TEST_F(PlayerTest, DailySelectionStartsAtToday) {
  // A fixed clock makes the result independent of the day the test runs. CurDate keeps the time of
  // day, while today holds the date alone.
  world.set_clock(std::make_unique<eng::FixedClock>(eng::DateTime{2024, 2, 29, 18, 30, 5}));
  pl->prepare_daily();
  EXPECT_EQ(pl->CurDate, (eng::DateTime{2024, 2, 29, 18, 30, 5}));
  EXPECT_EQ(pl->today, (eng::DateTime{2024, 2, 29}));
}

}  // namespace
}  // namespace grimstep
