// Path finding on the grid: the next step towards a target (astar) and
// whether a target is within reach (astar_alarm).

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/random.h"
#include "game_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::GameWorld;

const Vec3 kNone{-1, -1, -1};

class PathTest : public GameWorld {
 protected:
  void SetUp() override { game = &make_game(); }

  // Lays out a board from rows of characters; the row index is z and the
  // column x. '.' free, 'S' the mover's cell, 'T' the target, and the kinds
  // of `put`.
  void board(std::initializer_list<std::string_view> rows) {
    game->resize_grid(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int z = 0;
    for (std::string_view row : rows) {
      for (int x = 0; x < static_cast<int>(row.size()); ++x) {
        const Vec3 pos(x, 0, z);
        if (row[x] == 'S') {
          start = pos;
        } else if (row[x] == 'T') {
          target = &put('T', pos);
        } else if (row[x] != '.') {
          put(row[x], pos);
        }
      }
      ++z;
    }
  }

  // An object of one kind listed on its cell: '#' wall, 'b' box, 'g' glass
  // (fixed, lets sight through), 'h' a hidden fixed object, 'o' hole, 'T' target.
  obj& put(char kind, Vec3 pos) {
    obj& o = make<obj>(std::string(1, kind), pos, [kind](obj& o) {
      o.moveable = kind == 'b' || kind == 'T';
      o.aim_block = kind != 'g' && kind != 'o';
      o.hide_from_get_obj = kind == 'h';
      if (kind == 'o') o.name = "hole";
      if (kind == 'T') o.npc = 1;
    });
    o.pos2(pos);
    return o;
  }

  // Joins two cells by a teleport, both ways.
  void link(int ax, int az, int bx, int bz) {
    G::_grid& a = game->cur_level.grid[ax][az];
    G::_grid& b = game->cur_level.grid[bx][bz];
    a.use_teleport = b.use_teleport = true;
    a.teleport = {bx, bz};
    b.teleport = {ax, az};
  }

  Vec3 step_to_target(int depth = 10, bool ignore_teleport = true) {
    return game->astar(start, target, depth, ignore_teleport);
  }

  int mark(Vec3 pos) { return game->path_mark(pos); }

  G* game = nullptr;
  obj* target = nullptr;
  Vec3 start;
};

TEST_F(PathTest, TargetNextToTheStartIsTheStepAndTakesTheChosenMark) {
  const std::map<std::string, Vec3> boards = {
      {"x + 1", {2, 0, 1}}, {"x - 1", {0, 0, 1}}, {"z + 1", {1, 0, 2}}, {"z - 1", {1, 0, 0}}};
  for (const auto& [side, cell] : boards) {
    SCOPED_TRACE(side);
    board({"...", ".S.", "..."});
    target = &put('T', cell);
    target->moveable = false;  // a blocked cell is found all the same
    EXPECT_EQ(step_to_target(), cell);
    EXPECT_EQ(mark(cell), -9);
  }
}

TEST_F(PathTest, TargetOnABlockedCellFurtherAwayIsStillFound) {
  board({"S.#"});
  target = &put('T', {2, 0, 0});
  EXPECT_EQ(step_to_target(), Vec3(1, 0, 0));
  EXPECT_TRUE(game->astar_alarm(start, target, 2, false));
}

TEST_F(PathTest, TargetOnTheStartIsFoundInTheSecondWaveThroughAFreeNeighbour) {
  board({".#.", "...", "..."});
  start = {1, 0, 1};
  target = &put('T', start);
  EXPECT_EQ(step_to_target(1), kNone);

  std::set<std::pair<float, float>> chosen;
  for (int i = 0; i < 100; ++i) {
    const Vec3 step = step_to_target(2);
    chosen.insert({step.x, step.z});
  }
  const std::set<std::pair<float, float>> free_neighbours = {{2, 1}, {0, 1}, {1, 2}};
  EXPECT_EQ(chosen, free_neighbours);
}

TEST_F(PathTest, EachBackwardStepDrawsOnceAndLooksFirstOneDirectionPastTheDraw) {
  board({"...", "...", "..."});
  start = {1, 0, 1};
  target = &put('T', start);
  // Directions 0 x + 1, 1 x - 1, 2 z + 1, 3 z - 1; a draw r looks first at r + 1.
  const Vec3 first_looked_at[] = {{0, 0, 1}, {1, 0, 2}, {1, 0, 0}, {2, 0, 1}};
  world.random().seed(7);
  eng::Random twin;
  twin.seed(7);
  for (int i = 0; i < 20; ++i) {
    twin.range(0, 4);  // the step that stays on the start
    EXPECT_EQ(step_to_target(2), first_looked_at[twin.range(0, 4)]);
  }
}

TEST_F(PathTest, SearchesReachNoFurtherThanTheirDepth) {
  struct Case {
    int depth;
    bool found;
  };
  const Case cases[] = {{-1, false}, {0, false}, {3, false}, {4, true}, {10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    board({"S...T"});
    EXPECT_EQ(step_to_target(c.depth), c.found ? Vec3(1, 0, 0) : kNone);
    EXPECT_EQ(game->astar_alarm(start, target, c.depth, false), c.found);
  }
}

TEST_F(PathTest, AMoverOutsideTheGridFindsNothing) {
  board({"S.T"});
  for (const Vec3 outside : {Vec3(-1, 0, 0), Vec3(3, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
    EXPECT_EQ(game->astar(outside, target, 10, true), kNone);
    EXPECT_FALSE(game->astar_alarm(outside, target, 10, true));
  }
}

TEST_F(PathTest, WhatStandsBetweenBlocksEachSearchInItsOwnWay) {
  struct Case {
    std::string_view row;
    bool astar;
    bool alarm_over_water;
    bool alarm;
  };
  const Case cases[] = {
      {"SbT", true, true, true},     // a box is pushed aside and seen past
      {"S#T", false, false, false},  // a wall stops both
      {"SgT", false, true, true},    // fixed but lets sight through
      {"ShT", true, true, true},     // hidden objects stop nothing
      {"SoT", false, true, false},   // water stops sight unless ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    board({c.row});
    EXPECT_EQ(step_to_target(), c.astar ? Vec3(1, 0, 0) : kNone);
    EXPECT_EQ(game->astar_alarm(start, target, 10, true), c.alarm_over_water);
    EXPECT_EQ(game->astar_alarm(start, target, 10, false), c.alarm);
  }
}

TEST_F(PathTest, ClearAstarBlocksOnlyFixedVisibleObjects) {
  board({"#bgho."});
  game->clear_astar();
  const int expected[] = {-2, -1, -2, -1, -2, -1};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(mark(Vec3(x, 0, 0)), expected[x]) << x;
}

// Each search marks only the cells it looks at and keeps its marks for the
// next one to find: none of them may outlive its search.
TEST_F(PathTest, EachSearchSeesTheBoardAsItStandsNow) {
  board({"S#T"});
  obj& wall = *game->cell({1, 0, 0})->objs.front();
  EXPECT_EQ(step_to_target(), kNone);
  game->grid_remove_obj({1, 0, 0}, &wall);
  EXPECT_EQ(step_to_target(), Vec3(1, 0, 0));
  EXPECT_TRUE(game->astar_alarm(start, target, 10, false));
  game->grid_add_obj({1, 0, 0}, &wall);
  EXPECT_FALSE(game->astar_alarm(start, target, 10, false));
  EXPECT_EQ(step_to_target(), kNone);
  EXPECT_EQ(mark({1, 0, 0}), -2);

  board({"S..", ".#.", "..T"});  // a new, larger grid
  const Vec3 step = step_to_target();
  EXPECT_TRUE(step == Vec3(1, 0, 0) || step == Vec3(0, 0, 1)) << step.x << "," << step.z;
  EXPECT_EQ(mark({1, 0, 1}), -2);
  EXPECT_EQ(mark(step), -9);
}

TEST_F(PathTest, EquallyShortRoutesAroundAWallAreBothTaken) {
  board({"S..", ".#.", "..T"});
  int chosen_x = 0;
  int chosen_z = 0;
  for (int i = 0; i < 200; ++i) {
    const Vec3 step = step_to_target();
    if (step == Vec3(1, 0, 0)) {
      ++chosen_x;
    } else if (step == Vec3(0, 0, 1)) {
      ++chosen_z;
    } else {
      ADD_FAILURE() << step.x << "," << step.z;
    }
  }
  EXPECT_GE(chosen_x, 50);
  EXPECT_GE(chosen_z, 50);
}

TEST_F(PathTest, TeleportsAreTakenWhenTheyShortenTheRoute) {
  struct Case {
    int start_x;
    int target_x;
    bool ignore_teleport;
    float step_x;
  };
  // A corridor of 12 cells; cells 1 and 11 are joined by a teleport.
  const Case cases[] = {
      {2, 10, false, 1},                      // through the teleport: 3 steps instead of 8
      {2, 10, true, 3},                       // walking
      {2, 5, false, 3},                       // walking is shorter
      {10, 0, false, 11},                     // the other way through the same pair
      {10, 0, true, 9},   {1, 10, false, 2},  // a teleport under the mover is not taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.start_x << " to " << c.target_x << (c.ignore_teleport ? " ignoring" : ""));
    board({"............"});
    link(1, 0, 11, 0);
    start = {static_cast<float>(c.start_x), 0, 0};
    target = &put('T', {static_cast<float>(c.target_x), 0, 0});
    EXPECT_EQ(step_to_target(10, c.ignore_teleport), Vec3(c.step_x, 0, 0));
  }
}

TEST_F(PathTest, SightDoesNotFollowTeleports) {
  board({"S.#.T"});
  link(1, 0, 3, 0);
  EXPECT_EQ(step_to_target(10, false), Vec3(1, 0, 0));
  EXPECT_FALSE(game->astar_alarm(start, target, 10, true));
}

}  // namespace
}  // namespace grimstep
