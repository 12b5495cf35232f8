// The hero's aims laid out on a board: which cells of a line are lit, which
// are targets, where a line stops, the reload look of an empty item, the
// fade-in after a turn and the question enemies ask of an aim.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/material.h"
#include "game/actors/aim.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "hero_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::HeroWorld;
using testing::Mark;
using enum testing::Mark;

// What can stand on a cell of a line.
enum class Thing { box, wall, rock, enemy, ghost, coin, victim };

struct LineCase {
  const char* what;
  int item;  // 0 shotgun, 1 grenade, 2 jetpack
  int line;  // 0 towards +x, 1 towards -x (the hero stands two cells from the -x edge)
  std::map<int, Thing> along;  // things at that many cells from the hero along the line
  std::vector<Mark> marks;
  bool empty_item = false;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class AimLineTest : public HeroWorld, public ::testing::WithParamInterface<LineCase> {
 protected:
  void put(Thing t, Vec3 at) {
    switch (t) {
      case Thing::box:
        place("box", at);
        break;
      case Thing::wall:
        wall(at).aiming = false;
        break;
      case Thing::rock:  // fixed and neutral, but it can be struck
        place("rock", at, [](obj& o) { o.moveable = false; });
        break;
      case Thing::enemy:
        enemy(at, 3);
        break;
      case Thing::ghost:  // an enemy that does not stop shots
        enemy(at, 3, [](obj& o) { o.aim_block = false; });
        break;
      case Thing::coin:
        place("coin", at, [](obj& o) {
          o.aiming = false;
          o.aim_block = false;
          o.life_enable = false;
        });
        break;
      case Thing::victim:
        place("victim", at, [](obj& o) { o.npc = 1; });
        break;
    }
  }
};

TEST_P(AimLineTest, LightsWhereTheItemCanStrike) {
  const LineCase& c = GetParam();
  make_board(8, 5);
  const Vec3 at{2, 0, 2};
  hero& h = armed_hero(at);
  for (const auto& [k, thing] : c.along) put(thing, at + kLines[c.line] * static_cast<float>(k));
  start_playing();
  h.items[c.item].enable = true;
  h.items[c.item].count = c.empty_item ? 0 : 1;
  game->set_hero_item(c.item);
  const aim& a = *h.items[c.item].AIM;
  EXPECT_TRUE(a.object()->active_self());
  EXPECT_EQ(marks(a, c.line), c.marks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimLineTest,
    ::testing::Values(
        LineCase{"an empty line is a path", 0, 0, {}, {path, path, path, path}},
        LineCase{"a box is struck and stops the line", 0, 0, {{2, Thing::box}}, {path, target, hidden, hidden}},
        LineCase{"a wall stops the line before it", 0, 0, {{2, Thing::wall}}, {path, hidden, hidden, hidden}},
        LineCase{"behind an enemy that lets shots through every cell is struck",
                 0, 0, {{1, Thing::ghost}}, {target, target, target, target}},
        LineCase{"the struck cells end at the next thing that stops shots",
                 0, 0, {{1, Thing::ghost}, {3, Thing::box}}, {target, target, target, hidden}},
        LineCase{"a pick-up is neither struck nor in the way", 0, 0, {{1, Thing::coin}}, {path, path, path, path}},
        LineCase{"a victim is never struck and shields what stands behind it",
                 0, 0, {{2, Thing::victim}, {3, Thing::enemy}}, {path, hidden, hidden, hidden}},
        LineCase{"the line ends at the board's edge", 0, 1, {}, {path, path, hidden, hidden}},
        LineCase{"an empty shotgun offers no target", 0, 0, {{2, Thing::box}}, {path, path, path, path}, true},
        LineCase{"a throw strikes only its last cell", 1, 0, {}, {hidden, hidden, target}},
        LineCase{"a throw flies over boxes and enemies",
                 1, 0, {{1, Thing::box}, {2, Thing::enemy}}, {hidden, hidden, target}},
        LineCase{"a throw may land on an enemy", 1, 0, {{3, Thing::enemy}}, {hidden, hidden, target}},
        LineCase{"a fixed obstacle before the last cell hides the throw", 1, 0, {{1, Thing::rock}},
                 {hidden, hidden, hidden}},
        LineCase{"a wall before the last cell hides the throw", 1, 0, {{2, Thing::wall}}, {hidden, hidden, hidden}},
        LineCase{"a jump lands on an empty cell only", 2, 0, {{2, Thing::enemy}}, {hidden, hidden}},
        LineCase{"a jump passes over an enemy", 2, 0, {{1, Thing::enemy}}, {hidden, target}},
        LineCase{"a jump passes over a victim", 2, 0, {{1, Thing::victim}}, {hidden, target}},
        LineCase{"a jump does not land on a pick-up", 2, 0, {{2, Thing::coin}}, {hidden, hidden}},
        LineCase{"an empty jetpack offers no landing", 2, 0, {}, {hidden, hidden}, true}),
    testing::case_name);

class AimTest : public HeroWorld {
 protected:
  // The hero at (2, 2) with its shotgun shown: a box two cells to the right.
  hero& hero_with_shotgun_shown() {
    make_board(8, 5);
    hero& h = armed_hero({2, 0, 2});
    place("box", {4, 0, 2});
    start_playing();
    game->set_hero_item(0);
    return h;
  }
  static float alpha(const aim& a, int line, int k) {
    return a.chain[line].GO[k - 1].MR->shared_material()->colour(eng::Material::kTint).a;
  }
};

TEST_F(AimTest, TheEmptyItemsAimWearsTheReloadLookAndTheStockedOneTheMainLook) {
  const eng::Color ready{1, 0.2f, 0.2f};
  const eng::Color empty{0.5f, 0.5f, 0.5f};
  world.materials().get_or_create("aim_main").set_colour(eng::Material::kColour, ready);
  world.materials().get_or_create("aim_reload").set_colour(eng::Material::kColour, empty);
  hero& h = hero_with_shotgun_shown();
  const aim& a = *h.items[0].AIM;
  EXPECT_EQ(a.chain[0].GO[0].MR->shared_material()->colour(), ready);

  h.items[0].count = 0;
  game->set_hero_item(0);
  for (const aim::_chain& line : a.chain)
    for (const aim::_chain_part& part : line.GO) EXPECT_EQ(part.MR->shared_material()->colour(), empty);
  // Each marker keeps a look of its own: the shared materials stay as they were.
  EXPECT_EQ(world.materials().get("aim_main")->colour(), ready);
}

TEST_F(AimTest, MarkersStayInvisibleWhileEventsRunAndFadeInOnceTheQueueIsIdle) {
  hero& h = hero_with_shotgun_shown();
  const aim& a = *h.items[0].AIM;
  auto held = std::make_shared<events::_events>();
  held->name = "EV_held_by_test";  // no handler: it holds the queue
  queue->EVS.push_back(held);
  game->hide_aims();
  step(30);
  EXPECT_EQ(alpha(a, 0, 2), 0);
  EXPECT_EQ(alpha(a, 0, 1), 0);

  queue->EVS.clear();
  step(2);
  EXPECT_EQ(alpha(a, 0, 2), 0) << "two frames pass before the fade starts";
  step(10);
  EXPECT_NEAR(alpha(a, 0, 2), 0.6f, 1e-5f);  // the target
  EXPECT_NEAR(alpha(a, 0, 1), 0.15f, 1e-5f);  // a plain path marker, fainter
}

TEST_F(AimTest, AnAimMarksWhatStandsOnItsShownCellsOnly) {
  make_board(8, 5);
  hero& h = armed_hero({2, 0, 2});
  obj& ghost = enemy({3, 0, 2}, 3, [](obj& o) { o.aim_block = false; });
  obj& box = place("box", {5, 0, 2});
  obj& behind = enemy({6, 0, 2}, 3);  // beyond the shotgun's reach
  obj& beside = enemy({3, 0, 3}, 3);  // on no line
  start_playing();
  game->set_hero_item(0);
  aim& a = *h.items[0].AIM;
  EXPECT_TRUE(a.check_aimed(ghost.object()));
  EXPECT_TRUE(a.check_aimed(box.object()));
  EXPECT_FALSE(a.check_aimed(behind.object()));
  EXPECT_FALSE(a.check_aimed(beside.object()));
  EXPECT_FALSE(a.check_aimed(nullptr));

  h.items[1].count = 1;
  game->set_hero_item(1);
  EXPECT_FALSE(h.items[1].AIM->check_aimed(ghost.object())) << "a throw flies over it";
}

TEST_F(AimTest, TheAimFollowsItsOwnerWhenItIsLaidOutAgain) {
  hero& h = hero_with_shotgun_shown();
  aim& a = *h.items[0].AIM;
  EXPECT_EQ(a.object()->position(), Vec3(2, 0, 2));
  EXPECT_EQ(a.root.get(), h.object());
  EXPECT_EQ(a.npc, 1);
  play_turn("move_up");
  EXPECT_TRUE(a.object()->active_self()) << "shown again when the turn is over";
  EXPECT_EQ(a.object()->position(), Vec3(2, 0, 3));
  EXPECT_EQ(mark(a, 0, 2), path) << "the box is no longer on the line";
}

}  // namespace
}  // namespace grimstep
