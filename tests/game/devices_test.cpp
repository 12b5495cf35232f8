// Teleports, conveyor belts and droppers played from their real templates
// through whole turns: what a pair swaps and how long the hero's trip takes,
// routes through a pair, the pair's pause between firings, a hero sent back
// from a walled-in end; belts pushing once per check in one slide; droppers
// that wait for their last drop to go and holes that rest between enemies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_board.h"
#include "engine/ui_widgets.h"
#include "game/actors/aim.h"
#include "game/actors/dynamite.h"
#include "game/actors/ene.h"
#include "game/content/trigger.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/objects/airdrop.h"
#include "game/objects/teleport.h"
#include "game/objects/transporter.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::Case;
using testing::case_name;
using testing::EnemyBoard;
using testing::EventTrace;
using testing::kFrame;

class DevicesTest : public EnemyBoard {
 protected:
  // A pair of teleports on the two cells, linked as the grid build links them.
  void teleports(Vec3 a, Vec3 b) {
    end_a = game->add_obj("teleport", a)->get_component<teleport>();
    end_b = game->add_obj("teleport", b)->get_component<teleport>();
    end_a->second_teleport = end_b;
    end_b->second_teleport = end_a;
    signals().grid_built.emit();
  }

  obj& thing(const std::string& name, Vec3 pos) {
    eng::Object* node = game->add_obj(name, pos);
    EXPECT_NE(node, nullptr) << "no template " << name;
    return *node->get_component<obj>();
  }

  // The turn's trigger check alone, played out.
  void check_triggers() {
    queue->add_EV("EV_check_triggers", false);
    finish_queue();
  }

  teleport* end_a = nullptr;
  teleport* end_b = nullptr;
};

// ---- teleports

TEST_F(DevicesTest, APairSwapsWhatStandsOnBothEndsAtOnceWithoutTheHero) {
  teleports({2, 0, 2}, {8, 0, 5});
  obj& box = thing("box", {2, 0, 2});
  ene& slime = enemy("mops", {8, 0, 5});
  start_playing();
  EventTrace trace(world, {"EV_teleportation"});
  queue->add_EV("EV_check_triggers", false);
  step();
  EXPECT_TRUE(queue->EVS.empty()) << "the swap took more than the frame it started in";
  EXPECT_EQ(box.Vto, Vec3(8, 0, 5));
  EXPECT_EQ(cell(slime), Vec3(2, 0, 2));
  EXPECT_EQ(game->get_obj({8, 0, 5}), &box);
  EXPECT_EQ(game->get_obj({2, 0, 2}), &body(slime));
  EXPECT_EQ(trace.names(), std::vector<std::string>{"EV_teleportation"});
  EXPECT_GT(box.switch_stretch, 0.9f);  // the arrival's wobble has just begun
}

TEST_F(DevicesTest, TheHerosTripTakesTwoThirdsOfASecondAndLandsItOnTheOtherEnd) {
  teleports({2, 0, 2}, {8, 0, 5});
  add_hero({2, 0, 2});
  start_playing();
  queue->add_EV("EV_check_triggers", false);
  const double start = world.time().time;
  finish_queue();
  EXPECT_NEAR(world.time().time - start, 2.0 / 3, 2 * kFrame);
  EXPECT_EQ(hero_body().Vto, Vec3(8, 0, 5));
  EXPECT_EQ(game->get_obj({2, 0, 2}), nullptr);
}

TEST_F(DevicesTest, APairFiredTwiceWithinTwoFramesFiresOnce) {
  teleports({2, 0, 2}, {8, 0, 5});
  thing("box", {2, 0, 2});
  start_playing();
  EventTrace trace(world, {"EV_teleportation"});
  end_a->check_teleport();
  end_b->check_teleport();  // the other end's trigger saw the same swap
  step();
  end_a->check_teleport();
  step();
  EXPECT_EQ(trace.starts.size(), 1u);
  end_b->check_teleport();  // two frames on, the pair is ready again
  step();
  EXPECT_EQ(trace.starts.size(), 2u);
  EXPECT_EQ(game->get_obj({8, 0, 5}), nullptr) << "the box went there and back";
}

// Walled in where it arrives, the hero goes back, once: walled in at both
// ends (the parameter) it stays where the return trip puts it instead of
// bouncing for good.
class WalledInTest : public DevicesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WalledInTest, AHeroWalledInWhereItArrivesIsSentBackOnce) {
  teleports({2, 0, 2}, {8, 0, 5});
  std::vector<Vec3> walled{Vec3(8, 0, 5)};
  if (GetParam()) walled.push_back(Vec3(2, 0, 2));
  for (Vec3 end : walled)
    for (Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) wall(end + side);
  add_hero({2, 0, 2});
  start_playing();
  EventTrace trace(world, {"EV_teleportation"});
  check_triggers();
  EXPECT_EQ(trace.names(), (std::vector<std::string>{"EV_teleportation", "EV_teleportation"}));
  EXPECT_EQ(hero_body().Vto, Vec3(2, 0, 2));
}

INSTANTIATE_TEST_SUITE_P(Ends, WalledInTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "both_ends" : "arrival_end"; });

TEST_F(DevicesTest, AnEnemyChasesThroughAPairWhenThatIsShorter) {
  // A wall across the board: the way round is far longer than the pair.
  for (int z = 0; z < kSide; ++z) wall({10, 0, static_cast<float>(z)});
  teleports({7, 0, 5}, {13, 0, 5});
  add_hero({15, 0, 5});
  ene& slime = enemy("mops", {6, 0, 5});
  start_playing();
  alarm(slime, hero_body());
  EXPECT_EQ(game->astar(cell(slime), &hero_body(), 10, false), Vec3(7, 0, 5));
  EXPECT_EQ(game->astar(cell(slime), &hero_body(), 10, true), Vec3(-1, -1, -1));
  pass_turn();  // onto the pad, and through
  EXPECT_EQ(cell(slime), Vec3(13, 0, 5));
  pass_turn();
  EXPECT_EQ(cell(slime), Vec3(14, 0, 5));
}

// ---- transporters

struct ArrowCase : Case {
  float yaw;
  Vec3 arrow;
};

class TransporterArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(TransporterArrow, FollowsTheBeltsTurn) { EXPECT_EQ(transporter_arrow(GetParam().yaw), GetParam().arrow); }

INSTANTIATE_TEST_SUITE_P(
    Yaws, TransporterArrow,
    ::testing::Values(ArrowCase{{"unturned runs along +z"}, 0, {0, 0, 1}},
                      ArrowCase{{"a quarter turn runs along +x"}, 90, {1, 0, 0}},
                      ArrowCase{{"at 135 the later range wins"}, 135, {0, 0, -1}},
                      ArrowCase{{"at 225 the later range wins"}, 225, {-1, 0, 0}},
                      ArrowCase{{"three quarters runs along -x"}, 270, {-1, 0, 0}},
                      ArrowCase{{"past 315 runs along +z again"}, 316, {0, 0, 1}},
                      ArrowCase{{"a negative turn is taken modulo 360"}, -90, {-1, 0, 0}}),
    case_name);

class TransporterTest : public DevicesTest {
 protected:
  transporter& belt(Vec3 pos, float yaw) {
    eng::Object* node = game->add_obj("transporter", pos);
    node->set_local_rotation({0, yaw, 0});
    return *node->get_component<transporter>();
  }
};

TEST_F(TransporterTest, TwoBeltsInOneCheckSlideTheirLoadsInOnePushEvent) {
  belt({2, 0, 2}, 90);
  belt({2, 0, 6}, 270);
  obj& box = thing("box", {2, 0, 2});
  ene& slime = enemy("mops", {2, 0, 6});
  start_playing();
  EventTrace trace(world, {"EV_velocity"});
  check_triggers();
  EXPECT_EQ(trace.names(), std::vector<std::string>{"EV_velocity"});
  EXPECT_EQ(box.object()->position(), Vec3(3, 0, 2));
  EXPECT_EQ(cell(slime), Vec3(1, 0, 6));
  EXPECT_FALSE(box.veloced);
}

TEST_F(TransporterTest, AnAlarmedEnemyOnABeltShowsItsMarkersAnewWhereItLands) {
  belt({2, 0, 2}, 90);
  belt({2, 0, 6}, 90);
  ene& alarmed = enemy("mops", {2, 0, 2});
  ene& calm = enemy("mops", {2, 0, 6});
  start_playing();
  alarmed.alarmed = ene::kAlarmTurns;
  for (ene* e : {&alarmed, &calm}) e->AIM->object()->set_active(false);
  check_triggers();
  EXPECT_EQ(cell(alarmed), Vec3(3, 0, 2));
  EXPECT_TRUE(alarmed.AIM->object()->active_self());
  EXPECT_EQ(alarmed.AIM->object()->position(), Vec3(3, 0, 2));
  EXPECT_FALSE(calm.AIM->object()->active_self()) << "a calm enemy shows no markers";
}

TEST_F(TransporterTest, ABeltUnderAnObjectPushedAlreadyDoesNothing) {
  // The first belt pushes the box onto the second, which then finds it sliding.
  belt({2, 0, 2}, 90);
  belt({3, 0, 2}, 90);
  obj& box = thing("box", {2, 0, 2});
  start_playing();
  check_triggers();
  EXPECT_EQ(box.Vto, Vec3(3, 0, 2));
  check_triggers();  // next turn's check: now the second belt pushes it on
  EXPECT_EQ(box.Vto, Vec3(4, 0, 2));
}

TEST_F(TransporterTest, ABeltPushesNothingIntoAnOccupiedCellOrOffTheBoard) {
  belt({2, 0, 2}, 90);
  belt({0, 0, 5}, 270);
  obj& box = thing("box", {2, 0, 2});
  wall({3, 0, 2});
  obj& edge_box = thing("box", {0, 0, 5});
  start_playing();
  EventTrace trace(world, {"EV_velocity"});
  check_triggers();
  EXPECT_TRUE(trace.starts.empty());
  EXPECT_EQ(box.Vto, Vec3(2, 0, 2));
  EXPECT_EQ(edge_box.Vto, Vec3(0, 0, 5));
}

// ---- droppers

class AirdropTest : public DevicesTest {
 protected:
  airdrop& dropper(const std::string& kind, Vec3 pos) {
    return *game->add_obj(kind, pos)->get_component<airdrop>();
  }
  // What stands on the dropper's cell (the dropper itself hides from lookups).
  obj* on(const airdrop& d) { return game->get_obj(d.object()->position()); }
  void kill(obj& o) {
    o.life = 0;
    world.destroy(o.object());
    step();
  }
};

TEST_F(AirdropTest, ItDropsANewThingOnlyOnceTheOldIsGoneAndTheCellIsFree) {
  airdrop& d = dropper("airdrop", {4, 0, 4});
  obj& first = thing("box", {4, 0, 4});
  start_playing();
  step(3);  // the start-up looks at the cell on its third frame
  EXPECT_EQ(d.followGO.get(), first.object());
  EXPECT_EQ(d.source_objs, std::vector<std::string>{"box"});
  pass_turn();
  EXPECT_EQ(on(d), &first) << "dropped while the first box still stood there";

  kill(first);
  obj& visitor = thing("barrel", {4, 0, 4});  // someone stands on the empty drop cell
  pass_turn();
  EXPECT_EQ(on(d), &visitor);
  visitor.Vto = {5, 0, 4};
  game->grid_move_obj({4, 0, 4}, {5, 0, 4}, &visitor);
  pass_turn();
  obj* dropped = on(d);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->name, "box");
  EXPECT_EQ(d.followGO.get(), dropped->object());
}

TEST_F(AirdropTest, DroppedDynamiteCarriesTheCountOfTheFirst) {
  airdrop& d = dropper("airdrop", {4, 0, 4});
  obj& first = thing("dynamite", {4, 0, 4});
  first.is_dynamite->dynamite_timer->text = "2";
  start_playing();
  step(3);
  EXPECT_EQ(d.dynamite_timer, 2);
  kill(first);
  pass_turn();
  obj* dropped = on(d);
  ASSERT_NE(dropped, nullptr);
  ASSERT_TRUE(dropped->is_dynamite);
  EXPECT_EQ(dropped->is_dynamite->dynamite_timer->text, "2");
  step();
  EXPECT_EQ(dropped->is_dynamite->start_timer, 2);
}

TEST_F(AirdropTest, AHoleRestsThreeTurnsBetweenTheEnemiesItLetsOut) {
  airdrop& hole = dropper("enedrop_hole", {4, 0, 4});
  ene& first = enemy("mops", {4, 0, 4}, [](ene& e, obj&) { e.patrol_range = 0; });
  start_playing();
  step(3);
  kill(body(first));
  pass_turn();  // the first one is gone and the hole has rested none yet
  obj* second = on(hole);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name, "ene");
  EXPECT_EQ(hole.drop_culldown, airdrop::kHoleCulldown);

  kill(*second);
  for (int turn = 1; turn <= airdrop::kHoleCulldown; ++turn) {
    pass_turn();
    EXPECT_EQ(on(hole), nullptr) << "an enemy came out after " << turn << " turns";
  }
  pass_turn();
  ASSERT_NE(on(hole), nullptr);
  EXPECT_EQ(on(hole)->name, "ene");
}

TEST_F(AirdropTest, ADropperHeldBackWaitsUntilItsListIsGone) {
  airdrop& d = dropper("airdrop", {4, 0, 4});
  obj& first = thing("box", {4, 0, 4});
  obj& guard = thing("bang_tank", {9, 0, 9});
  d.active_after = {guard.object()};
  start_playing();
  EXPECT_FALSE(d.active);
  step(3);
  kill(first);
  pass_turn();
  EXPECT_EQ(on(d), nullptr);
  kill(guard);
  pass_turn();
  EXPECT_TRUE(d.active);
  ASSERT_NE(on(d), nullptr);
  EXPECT_EQ(on(d)->name, "box");
}

TEST_F(AirdropTest, ADropperShutsDownAndGoesOnceItsKillListIsGone) {
  airdrop& d = dropper("airdrop", {4, 0, 4});
  const eng::Ref<airdrop> alive = &d;
  obj& first = thing("box", {4, 0, 4});
  obj& tank = thing("bang_tank", {9, 0, 9});
  d.kill_after = {tank.object()};
  start_playing();
  step(3);
  kill(first);
  kill(tank);
  pass_turn();
  EXPECT_EQ(on(d), nullptr);
  EXPECT_FALSE(d.active);
  step(30);  // its last squash runs out
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace grimstep
