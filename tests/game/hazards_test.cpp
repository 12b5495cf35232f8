// Floor hazards from their real templates, played through turns: mines that
// hide until the hero is next to them, go off on a fuse when stepped on and
// at once in a blast; burning places with their three-turn cycle, their
// battery sockets, and what they do to what stands on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content_loader.h"
#include "engine/object.h"
#include "game/core/Fobj.h"
#include "game/fx/AnimatedUV.h"
#include "board_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::BoardWorld;
using testing::EventTrace;

class HazardTest : public BoardWorld {
 protected:
  void board(int width, int depth) {
    make_board(width, depth);
    eng::ContentLibrary(GRIMSTEP_DATA_DIR).load_templates(world);
  }
  // A floor hazard from its template, on the grid's floor layer.
  Fobj& hazard(const char* name, Vec3 pos) {
    eng::Object* node = world.instantiate(name, pos);
    Fobj* f = node->get_component<Fobj>();
    game->grid_add_Fobj(pos, f);
    return *f;
  }
  eng::Object& model(const Fobj& mine) { return *mine.object()->child(0); }
  int frame(const Fobj& place) { return static_cast<int>(place.AUV->frame); }
  // A creature that stands still: enemies' side, no AI.
  obj& creature(Vec3 pos) {
    return place("ene", pos, [](obj& o) {
      o.npc = -1;
      o.life = 3;
      o.moveable = false;
    });
  }
  obj& hero_at(Vec3 pos) { return *add_hero(pos).OBJ; }
};

// ---- mines

TEST_F(HazardTest, AMineHidesWhileTheHeroIsTwoCellsAwayAndShowsWhenItStepsDiagonallyNextToIt) {
  board(6, 5);
  hero_at({1, 0, 2});
  Fobj& ahead = hazard("mine", {3, 0, 3});
  Fobj& below = hazard("mine", {3, 0, 1});
  Fobj& far = hazard("mine", {5, 0, 2});
  start_playing();
  queue->add_EV("EV_check_mines_visible", false);
  finish_queue();
  for (const Fobj* m : {&ahead, &below, &far}) {
    EXPECT_EQ(m->phaseL, 0);
    EXPECT_FALSE(model(*m).active_self());
  }
  EXPECT_EQ(emitted("blue_alarm"), 0u);

  play_turn("move_right");  // to 2,2: both near mines are diagonal neighbours now
  for (const Fobj* m : {&ahead, &below}) {
    EXPECT_EQ(m->phaseL, 1);
    EXPECT_TRUE(model(*m).active_self());
  }
  EXPECT_FALSE(model(far).active_self()) << "still three cells away";
  EXPECT_EQ(emitted("blue_alarm"), 1u) << "one cue for the turn, however many mines appear";

  play_turn("move_left");  // nothing new shows: no cue
  EXPECT_EQ(emitted("blue_alarm"), 1u);
  EXPECT_TRUE(model(ahead).active_self()) << "a mine once seen stays seen";
}

TEST_F(HazardTest, SteppingOnAMineLightsItsFuseAndItsBlastFollowsAfterTheFuse) {
  board(5, 3);
  obj& body = hero_at({1, 0, 1});
  const eng::Ref<Fobj> mine = &hazard("mine", {2, 0, 1});
  obj& near = creature({3, 0, 2});
  start_playing();
  body.life = 5;  // enough to live through it
  EventTrace trace(world, {"EV_mine_timer_bang", "EV_bang"});
  play_turn("move_right");
  ASSERT_EQ(trace.names(), (std::vector<std::string>{"EV_mine_timer_bang", "EV_bang"}));
  EXPECT_NEAR(trace.starts[1].time - trace.starts[0].time, 0.45, testing::kFrame);
  EXPECT_FALSE(mine);
  EXPECT_EQ(body.life, 3);
  EXPECT_EQ(near.life, 1);
  EXPECT_FALSE(game->cur_level.XEV_MINES) << "the last mine is gone";
}

TEST_F(HazardTest, ABlastNextToAMineSetsItOffInTheSameChainWithoutTheFuse) {
  board(7, 3);
  hero_at({0, 0, 1});
  const eng::Ref<Fobj> mine = &hazard("mine", {3, 0, 1});
  const eng::Ref<obj> beyond = &creature({4, 0, 2});  // out of the first blast's reach
  beyond->life = 2;
  start_playing();
  EventTrace trace(world, {"EV_bang", "EV_mine_bang", "EV_mine_timer_bang", "EV_AI_start"});
  queue->add_EV_bang({2, 0, 1}, false);  // as a grenade thrown at 2,1 queues it
  game->start_turn();
  finish_queue();
  EXPECT_EQ(trace.names(), (std::vector<std::string>{"EV_bang", "EV_mine_bang", "EV_bang", "EV_AI_start"}))
      << "the mine goes up before anyone moves, and never on its fuse";
  EXPECT_FALSE(mine);
  EXPECT_FALSE(beyond) << "the mine's blast finished it";
}

// ---- burning places

struct CycleCase : testing::Case {
  int start_frame;
  int frame_after;  // after one turn
  bool kills;
};

class BurningCycleTest : public HazardTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(BurningCycleTest, AFreeStandingPlaceKillsACreatureOnlyOnItsBurningTurn) {
  const CycleCase& c = GetParam();
  board(5, 3);
  hero_at({0, 0, 1});
  Fobj& fire = hazard("burning_place", {3, 0, 1});
  fire.AUV->setframe(static_cast<float>(c.start_frame));
  const eng::Ref<obj> standing = &creature({3, 0, 1});
  start_playing();
  play_turn("move_right");
  EXPECT_EQ(frame(fire), c.frame_after);
  EXPECT_EQ(!standing, c.kills);
}

INSTANTIATE_TEST_SUITE_P(Cycle, BurningCycleTest,
                         ::testing::Values(CycleCase{{"off turns glowing"}, 0, 1, false},
                                           CycleCase{{"glowing turns burning"}, 1, 2, true},
                                           CycleCase{{"burning goes off"}, 2, 0, false}),
                         testing::case_name);

TEST_F(HazardTest, ABarrelOnABurningPlaceLosesOneLifeAndCatchesFireThenBurnsDown) {
  board(5, 3);
  hero_at({0, 0, 1});
  Fobj& fire = hazard("burning_place", {3, 0, 1});
  fire.AUV->setframe(1);
  eng::Object* node = world.instantiate("barrel", {3, 0, 1});
  const eng::Ref<obj> barrel = node->get_component<obj>();
  barrel->pos2({3, 0, 1});
  start_playing();
  play_turn("move_right");
  ASSERT_TRUE(barrel);
  EXPECT_EQ(barrel->life, 1) << "one life, though the place is checked twice a turn";
  EXPECT_TRUE(barrel->burning);
  play_turn("move_left");  // its own fire takes the last life
  EXPECT_FALSE(barrel);
}

TEST_F(HazardTest, ASocketDrivenPlaceBurnsWhileItsBatteryIsInAndGoesOutWhenItIsPushedOff) {
  board(6, 3);
  hero_at({2, 0, 1});
  Fobj& socket = make<Fobj>("battery_place", {3, 0, 1}, [](Fobj& f) { f.name = "battery_place"; });
  game->grid_add_Fobj({3, 0, 1}, &socket);
  place("battery", {3, 0, 1}, [](obj& o) { o.life_enable = false; });
  eng::Object* node = world.instantiate("burning_place", {3, 0, 2});
  Fobj& fire = *node->get_component<Fobj>();
  fire.Targets = {socket.object()};
  game->grid_add_Fobj({3, 0, 2}, &fire);
  start_playing();
  EXPECT_EQ(frame(fire), 2) << "lit from the start";
  play_turn("move_up");
  play_turn("move_down");
  EXPECT_EQ(frame(fire), 2) << "it stays lit, turn after turn";
  play_turn("move_right");  // to 3,1: the battery goes on to 4,1
  EXPECT_EQ(frame(fire), 0) << "out in the very turn the socket is emptied";
}

}  // namespace
}  // namespace grimstep
