// The daily board: laid out from the date alone, the same on every run and
// machine (the golden table), with its fixed start strip, inside the
// corridor, and playable from its first move.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/daily_board.h"
#include "app/game_setup.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/daily/daily_recipe.h"
#include "game/progress/player.h"

namespace {

using grimstep::daily_board;
using grimstep::daily_placement;

eng::DateTime date(int y, int m, int d) { return {y, m, d, 12, 0, 0}; }

// One world with the game loaded for every test of the suite: laying out a
// board loads and unloads the daily level in it.
class DailyBoard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world_ = new eng::World;
    app::load_game(*world_, GRIMSTEP_DATA_DIR);
  }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  static daily_board board_of(const eng::DateTime& d) { return app::generate_daily_board(*world_, d); }
  static std::vector<daily_board> first_quarter_2026() {
    std::vector<daily_board> boards;
    for (const eng::DateTime& d : app::dates_between(date(2026, 1, 1), date(2026, 3, 31))) boards.push_back(board_of(d));
    return boards;
  }
  static eng::World* world_;
};
eng::World* DailyBoard::world_ = nullptr;

bool same_placements(const std::vector<daily_placement>& a, const std::vector<daily_placement>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const daily_placement& p, const daily_placement& q) {
    return p.name == q.name && p.x == q.x && p.z == q.z;
  });
}

TEST_F(DailyBoard, MatchesTheGoldenTable) {
  std::string table;
  ASSERT_TRUE(eng::read_file(std::string(GRIMSTEP_TEST_DATA) + "/daily_fingerprints.txt", table));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2 + 31 + 28 + 31);  // two comment lines
  EXPECT_EQ(app::daily_fingerprint_mismatches(*world_, table), std::vector<std::string>{});
}

TEST_F(DailyBoard, TheSameDateGivesTheSameBoard) {
  const daily_board a = board_of(date(2026, 2, 14));
  const daily_board b = board_of(date(2026, 2, 14));
  EXPECT_TRUE(same_placements(a.placed, b.placed));
  EXPECT_EQ(app::daily_board_text(a), app::daily_board_text(b));
  EXPECT_GT(a.placed.size(), 100u);
}

TEST_F(DailyBoard, TheNextDateChangesThemeAndLayout) {
  // Not 31 December of a leap year, whose seed the next day shares.
  for (const eng::DateTime& d : {date(2026, 1, 1), date(2026, 2, 28), date(2024, 2, 28), date(2025, 12, 31)}) {
    const eng::DateTime next = eng::DateTime::from_ticks(d.ticks() + 864000000000ll);
    const daily_board a = board_of(d), b = board_of(next);
    EXPECT_NE(a.theme, b.theme) << app::date_text(d);
    EXPECT_NE(app::daily_fingerprint(a.placed), app::daily_fingerprint(b.placed)) << app::date_text(d);
  }
}

TEST_F(DailyBoard, DatesSharingASeedShareTheBoard) {
  // 31 December of a leap year is day 366, like day 1 of the next year.
  const daily_board a = board_of(date(2024, 12, 31)), b = board_of(date(2025, 1, 1));
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_TRUE(same_placements(a.placed, b.placed));
}

TEST_F(DailyBoard, WithoutTheDailySeedTheBoardFollowsTheStreamAsItWas) {
  auto board_from_stream = [](int64_t seed) {
    grimstep::level* lvl = app::load_daily_level(*world_);
    lvl->use_daily_random = false;
    world_->random().seed(seed);
    const daily_board b = grimstep::build_daily(*lvl, date(2026, 2, 14));
    app::unload_daily_level(*world_);
    return app::daily_fingerprint(b.placed);
  };
  EXPECT_EQ(board_from_stream(7), board_from_stream(7));
  EXPECT_NE(board_from_stream(7), board_from_stream(8));
  EXPECT_NE(board_from_stream(7), app::daily_fingerprint(board_of(date(2026, 2, 14)).placed));
}

TEST_F(DailyBoard, StartsWithHolesBehindAndThreePickupsAhead) {
  for (const daily_board& b : first_quarter_2026()) {
    ASSERT_GE(b.placed.size(), 13u);
    for (int x = -4; x <= 4; ++x) {
      const daily_placement& hole = b.placed[x + 4];
      EXPECT_EQ(hole.name, "hole");
      EXPECT_EQ(hole.x, x);
      EXPECT_EQ(hole.z, -3);
    }
    const std::vector<std::string> pickups = {"grenade", "jetpack", "shotgun_powerUP", "grenade_powerUP",
                                              "jetpack_powerUP"};
    for (int k = 0; k < 3; ++k) {
      const daily_placement& p = b.placed[9 + k];
      EXPECT_NE(std::find(pickups.begin(), pickups.end(), p.name), pickups.end()) << p.name;
      EXPECT_EQ(p.x, k - 1);
      EXPECT_EQ(p.z, 1);
    }
    // The first block starts on row 3, its checkpoint marker on the row before.
    const daily_placement& marker = b.placed[12];
    EXPECT_EQ(marker.name, "dailypoint_place");
    EXPECT_EQ(marker.x, 0);
    EXPECT_EQ(marker.z, 2);
    for (size_t i = 13; i < b.placed.size(); ++i) EXPECT_GE(b.placed[i].z, 2) << b.placed[i].name;
  }
}

TEST_F(DailyBoard, EveryObjectStaysInsideTheCorridor) {
  for (const daily_board& b : first_quarter_2026()) {
    for (const daily_placement& p : b.placed) {
      EXPECT_GE(p.x, -4) << p.name;
      EXPECT_LE(p.x, 4) << p.name;
    }
    // The final block is always there, with its two winning sockets.
    EXPECT_EQ(std::count_if(b.placed.begin(), b.placed.end(),
                            [](const daily_placement& p) { return p.name == "daily_pump"; }),
              1);
  }
}

// A monster never shares its cell with something standing there; the half
// house's kraken used to land on the explosive left below its top wall
// (2026-01-13, and twice on 2025-07-01).
TEST_F(DailyBoard, NoMonsterStandsOnAnotherThing) {
  const std::vector<std::string> monsters = {"spider", "mops", "sucker", "sucker_spider", "kraken", "kraken_spider",
                                             "exploder"};
  const std::vector<std::string> standing = {"barrel", "bang_tank", "box",  "iron_box",   "dynamite",
                                             "cactus", "battery",   "wall", "wall_crack", "hole"};
  auto is_one_of = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  std::vector<daily_board> boards = first_quarter_2026();
  boards.push_back(board_of(date(2025, 7, 1)));
  for (const daily_board& b : boards)
    for (const daily_placement& m : b.placed) {
      if (!is_one_of(monsters, m.name)) continue;
      for (const daily_placement& p : b.placed)
        if (is_one_of(standing, p.name)) {
          EXPECT_FALSE(p.x == m.x && p.z == m.z) << b.seed << ": " << m.name << " on " << p.name;
        }
    }
}

TEST_F(DailyBoard, TheLongRecipeNeverRepeatsABlockButPerhapsItsFirstTwo) {
  int long_recipes = 0;
  for (const daily_board& b : first_quarter_2026()) {
    if (b.blocks.size() != 14) continue;
    ++long_recipes;
    for (size_t i = 2; i < b.blocks.size(); ++i) EXPECT_NE(b.blocks[i], b.blocks[i - 1]) << i;
  }
  EXPECT_GT(long_recipes, 0);
}

TEST(DailyRecipe, SpreadingMovesRepeatsBackOrToTheFront) {
  struct Case {
    std::vector<std::string> before, after;
  };
  const std::vector<Case> cases = {
      {{"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {{"a", "a", "b", "c"}, {"a", "b", "c", "a"}},
      {{"a", "b", "b", "c", "c", "d"}, {"a", "b", "c", "d", "b", "c"}},
      // A repeat at the last place goes to the front, and may meet its twin there.
      {{"b", "a", "c", "d", "d"}, {"d", "d", "b", "a", "c"}},
      {{"a", "b", "c", "c"}, {"c", "c", "a", "b"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = c.before;
    grimstep::spread_equal_neighbours(names, static_cast<int>(names.size()));
    EXPECT_EQ(names, c.after) << ::testing::PrintToString(c.before);
  }
}

// ---- playing it

// The game started on a fixed date, the way a player opens the daily of
// that date; then the daily level loaded and started.
class DailyPlay : public ::testing::Test {
 protected:
  void start_daily(const eng::DateTime& d) {
    world.set_clock(std::make_unique<eng::FixedClock>(d));
    app::load_game(world, GRIMSTEP_DATA_DIR);
    ASSERT_NE(grimstep::G::GAME, nullptr);
    grimstep::G::PL->start_from_first_lvl = false;
    grimstep::G::PL->first_ask_control = true;
    ASSERT_TRUE(run_until([] { return idle(); }));
    grimstep::G::GAME->load_level("daily");
    ASSERT_TRUE(run_until([] { return idle() && grimstep::G::GAME->cur_level.name == "daily"; }));
  }
  static bool idle() {
    const grimstep::G* g = grimstep::G::GAME;
    return grimstep::G::EV->EVS.empty() && g->prepare_level_request == 0 && g->first_end_phase == 0;
  }
  template <class Done>
  bool run_until(Done done) {
    for (int f = 0; f < 600; ++f) {
      world.step(1.0f / 60);
      if (f > 1 && done()) return true;
    }
    return false;
  }
  grimstep::obj* hero() const { return grimstep::G::GAME->cur_level.heroO.get(); }
  void step_up() {
    world.input().set_action("move_up", true);
    world.step(1.0f / 60);
    world.input().set_action("move_up", false);
    run_until([] { return idle(); });
  }
  void wait(float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) world.step(1.0f / 60);
  }
  eng::World world;
};

TEST_F(DailyPlay, TheDailyOfADateLoadsAndItsFirstStepIsSafe) {
  start_daily(date(2026, 3, 17));
  const grimstep::level* lvl = grimstep::G::GAME->cur_level.lvl.get();
  ASSERT_NE(lvl, nullptr);
  EXPECT_TRUE(lvl->is_daily);
  EXPECT_EQ(lvl->battery_places.size(), 2u);
  EXPECT_EQ(grimstep::G::GAME->grid_width(), 9);
  ASSERT_NE(hero(), nullptr);
  const eng::Vec3 start = hero()->Vto;
  step_up();
  EXPECT_GT(hero()->life, 0);
  EXPECT_EQ(hero()->Vto.z, start.z + 1);
}

TEST_F(DailyPlay, CarsRunOverTheHeroWhoWaitsOnTheirLaneOnly) {
  // 2027-06-01 begins with two cars lanes, the first between rows 3 and 4.
  start_daily(date(2027, 6, 1));
  for (int i = 0; i < 3; ++i) step_up();  // row 2, before the lane
  wait(5);
  ASSERT_GT(hero()->life, 0);
  step_up();  // row 3, beside the lane
  wait(5);
  EXPECT_TRUE(!hero() || hero()->life == 0);
}

}  // namespace
