// Explosions and burning played through the queue: the blast square with
// its damage, fire, pushes and floor hazards; explosives that wait for the
// life check and set each other off; burning explosives; dynamite that
// counts down once moved; sign effects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content_loader.h"
#include "engine/ui_widgets.h"
#include "game/actors/dynamite.h"
#include "game/actors/explosions.h"
#include "game/core/Fobj.h"
#include "board_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::BoardWorld;
using testing::EventTrace;
using testing::kFrame;

class ExplosionTest : public BoardWorld {
 protected:
  obj& thing(Vec3 pos, int life = 5) {
    return place("box", pos, [&](obj& o) { o.life = life; });
  }
  obj& barrel(Vec3 pos, int life = 2) {
    return place("barrel", pos, [&](obj& o) {
      o.life = life;
      o.bang_on_death = true;
    });
  }
  Fobj& floor(const std::string& name, Vec3 pos) {
    Fobj& f = make<Fobj>(name, pos, [&](Fobj& x) { x.name = name; });
    game->grid_add_Fobj(pos, &f);
    return f;
  }
  void bang(Vec3 centre) { queue->add_EV_bang(centre, false); }
};

// ---- the blast square

TEST_F(ExplosionTest, ABlastHurtsItsThreeByThreeSquareAndPushesTheSideNeighboursOutwards) {
  make_board(7, 7);
  hero& h = add_hero({3, 0, 3});  // the centre: the hero is hurt like anything else
  obj& left = thing({2, 0, 3});
  obj& right = thing({4, 0, 3});
  obj& up = thing({3, 0, 4});
  obj& down = thing({3, 0, 2});
  obj& corner = thing({2, 0, 2});
  obj& fixed = wall({4, 0, 4});
  obj& blocker = thing({5, 0, 3});  // outside, and behind `right`
  Fobj& broken = floor("broken_place", {2, 0, 4});
  start_playing();
  h.OBJ->life = 5;  // more than the hero starts with, so that it survives
  EventTrace trace(world, {"EV_bang", "EV_velocity", "EV_check_npc_lifes"});
  bang({3, 0, 3});
  finish_queue();

  for (const obj* o : {&left, &right, &up, &down, &corner}) {
    EXPECT_EQ(o->life, 3) << o->object()->position().x << "," << o->object()->position().z;
    EXPECT_TRUE(o->burning);
  }
  EXPECT_EQ(h.OBJ->life, 3);
  EXPECT_EQ(fixed.life, 1);  // without life, not burnable
  EXPECT_FALSE(fixed.burning);
  EXPECT_EQ(blocker.life, 5);
  EXPECT_FALSE(blocker.burning);

  EXPECT_EQ(left.Vfrom, Vec3(1, 0, 3));
  EXPECT_EQ(up.Vfrom, Vec3(3, 0, 5));
  EXPECT_EQ(down.Vfrom, Vec3(3, 0, 1));
  EXPECT_EQ(game->get_obj({3, 0, 1}), &down);
  EXPECT_EQ(right.Vfrom, Vec3(4, 0, 3));  // the cell behind it is taken
  EXPECT_EQ(corner.Vfrom, Vec3(2, 0, 2));  // corners are not pushed
  EXPECT_EQ(fixed.Vfrom, Vec3(4, 0, 4));

  EXPECT_TRUE(broken.check);
  EXPECT_EQ(trace.names(), (std::vector<std::string>{"EV_bang", "EV_velocity", "EV_check_npc_lifes"}));
  EXPECT_EQ(emitted("bang"), 6u);
  EXPECT_EQ(emitted("bang_wave"), 1u);
}

TEST_F(ExplosionTest, TwoBlastsInOneTurnHurtOnceButTheSecondMayStillPush) {
  make_board(7, 7);
  obj& caught = thing({3, 0, 3});
  wall({4, 0, 3});  // the first blast cannot push it on
  start_playing();
  bang({2, 0, 3});
  bang({3, 0, 4});
  finish_queue();
  EXPECT_EQ(caught.life, 3);
  EXPECT_EQ(caught.Vfrom, Vec3(3, 0, 2));
}

TEST_F(ExplosionTest, ABlastInTheBoardsCornerIgnoresTheCellsOutside) {
  make_board(3, 3);
  obj& east = thing({1, 0, 0});
  obj& north = thing({0, 0, 1});
  obj& edge = thing({2, 0, 0});  // outside the square, against the board's edge
  start_playing();
  bang({0, 0, 0});
  finish_queue();
  EXPECT_EQ(east.Vfrom, Vec3(1, 0, 0));  // the cell behind holds `edge`
  EXPECT_EQ(north.Vfrom, Vec3(0, 0, 2));
  EXPECT_EQ(edge.life, 5);
}

struct PushCase : testing::Case {
  const char* pushed;
  const char* behind;  // what stands on the cell behind; "" none, "edge" off the board
  bool slides;
};

class BlastPushTest : public ExplosionTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BlastPushTest, AGroundBlockSlidesOntoAHoleButNothingSlidesOntoATakenCell) {
  const PushCase& c = GetParam();
  const bool edge = std::string(c.behind) == "edge";
  make_board(edge ? 3 : 4, 3);
  const eng::Ref<obj> pushed(&place(c.pushed, {2, 0, 1}, [](obj& o) { o.life = 5; }));
  if (*c.behind && !edge) place(c.behind, {3, 0, 1}, [](obj& o) { o.moveable = false; });
  start_playing();
  bang({1, 0, 1});
  finish_queue();
  if (c.slides && std::string(c.behind) == "hole") {
    // The block fills the hole and goes (what becomes of a real hole is
    // the floor tests' business: this one is a bare stand-in).
    EXPECT_FALSE(pushed);
    return;
  }
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->Vfrom, c.slides ? Vec3(3, 0, 1) : Vec3(2, 0, 1));
  EXPECT_FALSE(pushed->ground_block_activate);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlastPushTest,
                         ::testing::Values(PushCase{{"a box onto a free cell"}, "box", "", true},
                                           PushCase{{"a ground block onto a hole"}, "ground_block", "hole", true},
                                           PushCase{{"a box against a hole"}, "box", "hole", false},
                                           PushCase{{"a ground block against a wall"}, "ground_block", "wall", false},
                                           PushCase{{"a box against the edge"}, "box", "edge", false}),
                         testing::case_name);

// ---- chains

TEST_F(ExplosionTest, ADeadExplosiveWaitsForTheLifeCheckThenSetsOffTheNextInAChain) {
  make_board(6, 4);
  obj& first = barrel({1, 0, 2}, 0);  // killed by a shot this turn
  const eng::Ref<obj> second = &barrel({2, 0, 2});
  const eng::Ref<obj> third = &barrel({3, 0, 2});
  wall({4, 0, 2});
  const eng::Ref<obj> first_ref = &first;
  start_playing();
  EventTrace trace(world, {"EV_check_npc_lifes", "EV_bang", "EV_bangs_on_death"});
  const double start = world.time().time;
  queue->add_EV_check_npc_lifes(false);

  ASSERT_TRUE(step_until([&] { return !first_ref; }));
  EXPECT_NEAR(world.time().time - start, 0.4, 2 * kFrame);  // it stood for the whole check
  ASSERT_TRUE(step_until([&] { return !second; }));
  EXPECT_NEAR(world.time().time - start, 0.6, 3 * kFrame);
  ASSERT_TRUE(step_until([&] { return !third; }));
  EXPECT_NEAR(world.time().time - start, 0.8, 4 * kFrame);
  finish_queue();
  // One life check after the chain, beside the one that started it.
  EXPECT_EQ(trace.names(), (std::vector<std::string>{"EV_check_npc_lifes", "EV_bang", "EV_bangs_on_death",
                                                     "EV_bangs_on_death", "EV_check_npc_lifes"}));
  EXPECT_EQ(emitted("bang"), 3u * 6u);
}

// ---- burning

TEST_F(ExplosionTest, BurningExplosivesLoseALifeEachTurnExceptTheTurnTheyCaughtFire) {
  make_board(8, 4);
  add_hero({0, 0, 0});
  obj& burning = barrel({2, 0, 3});
  obj& just_lit = barrel({6, 0, 3});
  obj& crate = thing({4, 0, 3}, 1);
  const eng::Ref<obj> burning_ref = &burning;
  for (obj* o : {&burning, &just_lit, &crate}) o->burning = true;
  just_lit.skip_burning_dmg = true;  // a shotgun kill set it alight this turn
  start_playing();
  ASSERT_TRUE(game->cur_level.XEV_ALL_BNG_ON_DEATH);

  play_turn("move_right");
  EXPECT_EQ(burning.life, 1);
  EXPECT_EQ(just_lit.life, 2);
  EXPECT_FALSE(just_lit.skip_burning_dmg);
  EXPECT_EQ(crate.life, 1);  // only explosives burn down

  play_turn("move_right");
  EXPECT_FALSE(burning_ref);  // burnt out and blown up
  EXPECT_EQ(just_lit.life, 1);
  EXPECT_EQ(emitted("bang"), 6u);
}

// ---- dynamite

class DynamiteTest : public ExplosionTest {
 protected:
  void SetUp() override {
    make_board(8, 3);
    eng::ContentLibrary(GRIMSTEP_DATA_DIR).load_templates(world);
    add_hero({0, 0, 1});
    node = world.instantiate("dynamite", {1, 0, 1});
    body = node->get_component<obj>();
    body->pos2({1, 0, 1});
    fuse = node->get_component<dynamite>();
    start_playing();
  }
  std::string label() const { return fuse->dynamite_timer->text; }

  eng::Object* node = nullptr;
  obj* body = nullptr;
  dynamite* fuse = nullptr;
};

TEST_F(DynamiteTest, ItStartsFromItsLabelAndNeverCountsDownUntilMoved) {
  EXPECT_EQ(fuse->start_timer, 3);
  EXPECT_EQ(fuse->timer, 4);
  EXPECT_EQ(label(), "3");
  EXPECT_EQ(fuse->dynamite_timer->colour, fuse->green_color);
  EXPECT_FALSE(fuse->signalGO->active_self());
  for (const char* move : {"move_down", "move_up", "move_down"}) play_turn(move);
  EXPECT_FALSE(fuse->active);
  EXPECT_EQ(fuse->timer, 4);
  EXPECT_EQ(label(), "3");
}

TEST_F(DynamiteTest, PushedItCountsItsLabelDownAndExplodesAtTheEndOfTheTurnAfterTheLastCount) {
  const eng::Ref<obj> bomb = body;
  obj& neighbour = thing({3, 0, 0});
  play_turn("move_right");  // pushes it to (2, 1): the fuse is lit and this turn counts
  EXPECT_EQ(body->Vfrom, Vec3(2, 0, 1));
  EXPECT_TRUE(fuse->active);
  EXPECT_TRUE(fuse->signalGO->active_self());
  EXPECT_EQ(label(), "3");
  EXPECT_EQ(fuse->dynamite_timer->colour, fuse->red_color);

  play_turn("move_left");  // the hero walks away and back: the bomb is not moved again
  EXPECT_EQ(label(), "2");
  play_turn("move_right");
  EXPECT_EQ(label(), "1");
  ASSERT_TRUE(bomb);
  play_turn("move_left");  // the fourth turn counts 0 and ends with the blast
  EXPECT_FALSE(bomb);  // the turn that counted 0 ended with its life check
  EXPECT_EQ(neighbour.life, 3);
}

// ---- signs

TEST_F(ExplosionTest, ASignShowsHalfASecondInAndTheEventLastsASecond) {
  make_board(4, 4);
  start_playing();
  const double start = world.time().time;
  queue->add_EV_show_sign("arrow_sign", {1, 0, 1});
  ASSERT_TRUE(step_until([&] { return emitted("arrow_sign") > 0; }));
  EXPECT_NEAR(world.time().time - start, 0.5, kFrame);
  EXPECT_EQ(eng::ParticleEmitter::find(world, "arrow_sign")->object()->position(), Vec3(1, 1, 1.5f));
  ASSERT_TRUE(step_until([&] { return queue->EVS.empty(); }));
  EXPECT_NEAR(world.time().time - start, 1, 1.5 * kFrame);
  EXPECT_EQ(emitted("arrow_sign"), 1u);
}

}  // namespace
}  // namespace grimstep
