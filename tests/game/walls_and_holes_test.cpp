// Walls and holes take the look their side neighbours call for: checked on
// the test boards of tests/data/content played headless with the game's own
// templates, before and after what changes a board (a wall breaking, a hole
// filled, broken floor giving way). The scenarios of tests/data/play check
// the rest of those plays' outcome.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/headless_play.h"
#include "app/options.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/objects/hole.h"
#include "game/objects/neighbour_look.h"
#include "game/objects/wall.h"

namespace grimstep {
namespace {

const std::string kPlayDir = std::string(GRIMSTEP_TEST_DATA) + "/play";
const std::string kTestContent = std::string(GRIMSTEP_TEST_DATA) + "/content";

using Cell = std::pair<int, int>;
using Looks = std::map<Cell, int>;

// The one look shown, or -1 when none or several show.
int shown(const std::vector<eng::Ref<eng::Object>>& looks) {
  int found = -1;
  for (size_t i = 0; i < looks.size(); ++i) {
    if (!looks[i] || !looks[i]->active_self()) continue;
    if (found >= 0) return -1;
    found = static_cast<int>(i);
  }
  return found;
}

template <class T, class LooksOf>
Looks looks_of(eng::World& world, LooksOf looks) {
  Looks out;
  for (T* t : world.find_all<T>()) {
    if (t->object()->destroy_pending()) continue;
    const eng::Vec3 p = G::grid_pos(t->object()->position());
    out[{static_cast<int>(p.x), static_cast<int>(p.z)}] = shown(looks(*t));
  }
  return out;
}

// Plays the board with the scenario's script (none: no input) and reads
// the looks of its walls and holes as the play leaves them.
std::pair<Looks, Looks> play(const std::string& level, const std::string& scenario = "") {
  app::Options o;
  o.headless = true;
  o.level = level;
  o.seed = 1;
  o.test_content = kTestContent;
  if (!scenario.empty()) o.input = kPlayDir + "/" + scenario + ".txt";
  std::pair<Looks, Looks> looks;
  app::run_headless_play(o, [&](eng::World& world) {
    looks.first = looks_of<wall>(world, [](const wall& w) { return w.walls; });
    looks.second = looks_of<hole>(world, [](const hole& h) { return h.holes; });
  });
  return looks;
}

struct SidesCase {
  side_neighbours sides;
  int variant;
};

TEST(LookVariant, FollowsTheSideNeighbours) {
  // left, right, up, down
  const SidesCase cases[] = {
      {{false, false, false, false}, 4}, {{false, false, false, true}, 9},
      {{false, false, true, false}, 11}, {{false, false, true, true}, 10},
      {{false, true, false, false}, 12}, {{false, true, false, true}, 0},
      {{false, true, true, false}, 6},   {{false, true, true, true}, 3},
      {{true, false, false, false}, 14}, {{true, false, false, true}, 2},
      {{true, false, true, false}, 8},   {{true, false, true, true}, 5},
      {{true, true, false, false}, 13},  {{true, true, false, true}, 1},
      {{true, true, true, false}, 7},    {{true, true, true, true}, 15},
  };
  for (const SidesCase& c : cases)
    EXPECT_EQ(look_variant(c.sides), c.variant)
        << c.sides.left << c.sides.right << c.sides.up << c.sides.down;
}

struct LookCase {
  const char* what;
  Cell cell;
  int variant;
};

TEST(WallLooks, EveryWallOfABoardJoinsItsNeighbours) {
  const LookCase cases[] = {
      {"a lone wall", {2, 4}, 4},
      {"in the border's top run", {5, 6}, 13},
      {"walled in on every side", {7, 3}, 15},
      {"the top-left corner", {0, 6}, 0},
      {"the bottom-left corner", {0, 0}, 6},
      {"the top-right corner", {11, 6}, 2},
      {"the bottom-right corner", {11, 0}, 8},
      {"in the border's left run", {0, 3}, 10},
      {"the plus's top arm", {7, 4}, 9},
      {"the plus's bottom arm", {7, 2}, 11},
      {"the plus's left arm", {6, 3}, 12},
      {"the plus's right arm", {8, 3}, 14},
      {"a cracked wall in the middle of a run", {4, 2}, 13},
  };
  const Looks walls = play("test_walls").first;
  for (const LookCase& c : cases) {
    ASSERT_TRUE(walls.count(c.cell)) << c.what;
    EXPECT_EQ(walls.at(c.cell), c.variant) << c.what;
  }
}

TEST(WallLooks, BreakingTheMiddleOfARunLeavesItsEndsStandingAlone) {
  const Looks before = play("test_walls").first;
  EXPECT_EQ(before.at({3, 2}), 12);
  EXPECT_EQ(before.at({5, 2}), 14);
  const Looks after = play("test_walls", "test_walls_a_blast_breaks_the_middle_of_a_run").first;
  EXPECT_FALSE(after.count({4, 2}));
  EXPECT_EQ(after.at({3, 2}), 4);
  EXPECT_EQ(after.at({5, 2}), 4);
  EXPECT_EQ(after.at({7, 3}), 15);  // out of reach of the blast
}

TEST(HoleLooks, AFilledHoleAndAFallenSlabChangeTheHolesAround) {
  const Looks before = play("test_floor").second;
  EXPECT_EQ(before, (Looks{{{4, 3}, 9}, {{4, 2}, 10}, {{4, 1}, 11}, {{6, 3}, 4}}));
  // The middle of the ditch is filled, and the slab at 6,2 under the lone
  // hole gave way.
  const Looks after = play("test_floor", "test_floor_fill_the_ditch_and_cross_the_cracks").second;
  EXPECT_EQ(after, (Looks{{{4, 3}, 4}, {{4, 1}, 4}, {{6, 3}, 9}, {{6, 2}, 11}}));
}

}  // namespace
}  // namespace grimstep
