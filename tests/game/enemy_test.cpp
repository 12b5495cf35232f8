// Enemies played through whole turns from their real templates: patrols,
// spotting and the alarm's count, chasing straight and by path, contested
// cells, sitting out far from the camera, attacks and their damage.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "enemy_board.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/core/events.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::EnemyBoard;

int steps_between(Vec3 a, Vec3 b) { return static_cast<int>(std::abs(a.x - b.x) + std::abs(a.z - b.z)); }

class EnemyTest : public EnemyBoard {
 protected:
  // Plays the queue out, noting the enemy of each attack as it comes to the head.
  std::vector<const ene*> attackers_in_order() {
    std::vector<const events::_events*> seen;
    std::vector<const ene*> order;
    for (int frame = 0; frame < 600 && !queue->EVS.empty(); ++frame) {
      step();
      if (queue->EVS.empty()) break;
      const events::_events* head = queue->EVS.front().get();
      if (head->name == "EV_ene_attak" && std::find(seen.begin(), seen.end(), head) == seen.end()) {
        seen.push_back(head);
        order.push_back(head->E.get());
      }
    }
    return order;
  }
};

// ---- patrols

TEST_F(EnemyTest, WithoutAPatrolRangeAnEnemyWalksBackToItsStartCellAndStaysThere) {
  ene& e = enemy("mops", {6, 0, 2}, [](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = {3, 0, 2};
  });
  start_playing();
  const std::vector<Vec3> expected = {{5, 0, 2}, {4, 0, 2}, {3, 0, 2}, {3, 0, 2}, {3, 0, 2}};
  for (size_t turn = 0; turn < expected.size(); ++turn) {
    pass_turn();
    EXPECT_EQ(cell(e), expected[turn]) << "turn " << turn + 1;
  }
}

TEST_F(EnemyTest, WithoutPatrolGoalsAnEnemyWandersOneCellEveryTurn) {
  ene& e = enemy("mops", {10, 0, 10}, [](ene& e, obj&) { e.use_patrol_range = false; });
  start_playing();
  for (int turn = 1; turn <= 8; ++turn) {
    const Vec3 before = cell(e);
    pass_turn();
    EXPECT_EQ(steps_between(before, cell(e)), 1) << "turn " << turn;
    EXPECT_EQ(game->get_obj(cell(e)), &body(e));
  }
}

TEST_F(EnemyTest, APatrolKeepsWithinItsRangeOfTheStartCell) {
  ene& e = enemy("spider", {10, 0, 10}, [](ene& e, obj&) { e.patrol_range = 2; });
  start_playing();
  bool moved = false;
  for (int turn = 1; turn <= 30; ++turn) {
    pass_turn();
    moved = moved || cell(e) != Vec3(10, 0, 10);
    EXPECT_LE(std::abs(cell(e).x - 10), 2) << "turn " << turn;
    EXPECT_LE(std::abs(cell(e).z - 10), 2) << "turn " << turn;
  }
  EXPECT_TRUE(moved);
}

// ---- spotting and the alarm

struct SpotCase {
  const char* what;
  Vec3 hero;
  bool wall_between;
  bool spotted;
};

void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.what; }

class SpotTest : public EnemyTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(SpotTest, AnEnemySpotsATargetInsideItsSquareWithAWayToIt) {
  const SpotCase& c = GetParam();
  add_hero(c.hero);
  ene& e = enemy("mops", {5, 0, 5}, [](ene& e, obj&) { e.patrol_range = 0; });
  if (c.wall_between)
    for (float z = 1; z <= 9; ++z) wall({6, 0, z});
  start_playing();
  pass_turn();
  if (c.spotted) {
    // Five on spotting at the turn's start, one off at the check of its end.
    EXPECT_EQ(e.alarmed, 4);
    EXPECT_EQ(e.target.get(), hero_body().object());
    EXPECT_EQ(emitted("red_alarm"), 1u);
    EXPECT_TRUE(e.AIM->object()->active_self());
  } else {
    EXPECT_EQ(e.alarmed, 0);
    EXPECT_FALSE(e.target);
    EXPECT_EQ(emitted("red_alarm"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpotTest,
    ::testing::Values(SpotCase{"three cells off along x", {8, 0, 5}, false, true},
                      SpotCase{"in the square, five steps away", {8, 0, 7}, false, true},
                      SpotCase{"in the square's corner, six steps away", {8, 0, 8}, false, false},
                      SpotCase{"one cell beyond the square", {9, 0, 5}, false, false},
                      SpotCase{"behind a wall too long to walk round", {8, 0, 5}, true, false}),
    [](const auto& info) { return testing::case_name(info.param.what, info.index); });

TEST_F(EnemyTest, AnEnemyWithoutAnAimNeverRaisesAnAlarm) {
  add_hero({6, 0, 5});
  ene& e = enemy("mops", {5, 0, 3}, [](ene& e, obj&) {
    e.AIM = nullptr;
    e.patrol_range = 0;
  });
  start_playing();
  pass_turn();
  pass_turn();
  EXPECT_EQ(e.alarmed, 0);
  EXPECT_EQ(emitted("red_alarm"), 0u);
}

struct CountCase {
  const char* what;
  Vec3 hero;
  std::vector<int> alarm_after_turns;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.what; }

class AlarmCountTest : public EnemyTest, public ::testing::WithParamInterface<CountCase> {};

// The enemy is walled into its cell, so it can neither reach nor see its
// target; only the count moves, one step at each of the turn's two checks.
TEST_P(AlarmCountTest, TheAlarmRunsDownUnlessTheTargetStaysWithinThreeCells) {
  const CountCase& c = GetParam();
  add_hero(c.hero);
  for (Vec3 side : {Vec3(6, 0, 5), Vec3(4, 0, 5), Vec3(5, 0, 6), Vec3(5, 0, 4)}) wall(side);
  ene& e = enemy("mops", {5, 0, 5}, [&](ene& e, obj&) { alarm(e, hero_body()); });
  start_playing();
  for (size_t turn = 0; turn < c.alarm_after_turns.size(); ++turn) {
    pass_turn();
    EXPECT_EQ(e.alarmed, c.alarm_after_turns[turn]) << "turn " << turn + 1;
  }
  EXPECT_EQ(cell(e), Vec3(5, 0, 5));
  EXPECT_EQ(static_cast<bool>(e.target), c.alarm_after_turns.back() > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmCountTest,
    ::testing::Values(CountCase{"target two cells off", {7, 0, 7}, {3, 2, 2, 2}},
                      CountCase{"target four cells off", {9, 0, 5}, {3, 1, 0, 0}}),
    [](const auto& info) { return testing::case_name(info.param.what, info.index); });

TEST_F(EnemyTest, ATargetThatWalksIntoReachIsSpottedAtTheTurnsEnd) {
  add_hero({9, 0, 5});
  ene& e = enemy("mops", {5, 0, 5}, [](ene& e, obj&) { e.patrol_range = 0; });
  start_playing();
  play_turn("move_left");
  // Spotted by the check after the move: the full count, and the cue.
  EXPECT_EQ(e.alarmed, ene::kAlarmTurns);
  EXPECT_EQ(emitted("red_alarm"), 1u);
  EXPECT_GT(body(e).switch_stretch, 0.f);
}

TEST_F(EnemyTest, AHiderThatOpensMakesEveryEnemyLookAgain) {
  ene& e = enemy("mops", {5, 0, 5}, [](ene& e, obj&) { e.patrol_range = 0; });
  start_playing();
  pass_turn();
  add_hero({7, 0, 5});  // comes into sight without a turn, as when a cover lifts
  step();
  EXPECT_EQ(e.alarmed, 0);
  e.after_hider();
  EXPECT_EQ(e.alarmed, ene::kAlarmTurns);
  EXPECT_EQ(emitted("red_alarm"), 1u);
  EXPECT_TRUE(e.AIM->object()->active_self());
}

// ---- chasing

TEST_F(EnemyTest, AShooterLinesUpWithItsTargetsRowAndThenCloses) {
  add_hero({8, 0, 6});
  ene& e = enemy("kraken_spider", {4, 0, 5});
  start_playing();
  hero_body().life = 5;  // the hero sets its lives when it starts
  pass_turn();
  EXPECT_EQ(cell(e), Vec3(4, 0, 6)) << "into the target's row";
  pass_turn();
  EXPECT_EQ(cell(e), Vec3(5, 0, 6)) << "straight at it";
  EXPECT_EQ(hero_body().life, 5);
  pass_turn();
  EXPECT_EQ(cell(e), Vec3(5, 0, 6)) << "in reach: it stands and strikes";
  EXPECT_EQ(hero_body().life, 4);
}

TEST_F(EnemyTest, AStraightStepIntoATakenCellBecomesARandomStepOrNone) {
  add_hero({9, 0, 5});
  wall({5, 0, 5});
  wall({4, 0, 6});
  ene& e = enemy("kraken_spider", {4, 0, 5}, [&](ene& e, obj&) { alarm(e, hero_body()); });
  start_playing();
  pass_turn();
  EXPECT_NE(cell(e), Vec3(5, 0, 5));
  EXPECT_NE(cell(e), Vec3(4, 0, 6));
  EXPECT_LE(steps_between(cell(e), {4, 0, 5}), 1);
}

TEST_F(EnemyTest, AFarTargetIsChasedByPathAroundWhatStandsBetween) {
  add_hero({11, 0, 5});  // too far to be approached straight
  wall({5, 0, 5});
  ene& e = enemy("mops", {4, 0, 5}, [&](ene& e, obj&) { alarm(e, hero_body()); });
  start_playing();
  pass_turn();
  EXPECT_TRUE(cell(e) == Vec3(4, 0, 4) || cell(e) == Vec3(4, 0, 6)) << cell(e).x << "," << cell(e).z;
  pass_turn();
  EXPECT_TRUE(cell(e) == Vec3(5, 0, 4) || cell(e) == Vec3(5, 0, 6)) << cell(e).x << "," << cell(e).z;
}

TEST_F(EnemyTest, OfTwoEnemiesWantingOneCellTheFirstTakesItAndTheSecondSeesItTaken) {
  ene& first = enemy("mops", {2, 0, 2}, [](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = {3, 0, 2};
  });
  ene& second = enemy("mops", {4, 0, 2}, [](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = {3, 0, 2};
  });
  start_playing();
  game->start_turn();
  step();  // the enemies have chosen and taken their cells
  EXPECT_EQ(cell(first), Vec3(3, 0, 2));
  EXPECT_NE(cell(second), Vec3(3, 0, 2));
  EXPECT_LE(steps_between(cell(second), {4, 0, 2}), 1);
  EXPECT_EQ(game->get_obj({3, 0, 2}), &body(first));
  finish_queue();
}

// ---- the camera's reach

struct ReachCase {
  const char* what;
  Vec3 at;
  bool acts;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.what; }

class CameraReachTest : public EnemyTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(CameraReachTest, AnEnemyFartherThanFifteenCellsFromTheCameraSitsOut) {
  const ReachCase& c = GetParam();
  ene& e = enemy("mops", c.at, [&](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = c.at - Vec3(1, 0, 0);  // it would step towards the camera
  });
  start_playing();
  pass_turn();
  EXPECT_EQ(e.skip_end_phase, !c.acts);
  EXPECT_EQ(cell(e), c.acts ? c.at - Vec3(1, 0, 0) : c.at);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraReachTest,
                         ::testing::Values(ReachCase{"fifteen along x", {15, 0, 3}, true},
                                           ReachCase{"sixteen along x", {16, 0, 3}, false},
                                           ReachCase{"fifteen along z", {3, 0, 15}, true},
                                           ReachCase{"sixteen along z", {3, 0, 16}, false}),
                         [](const auto& info) { return testing::case_name(info.param.what, info.index); });

// ---- attacks


TEST_F(EnemyTest, AttacksOfSeveralEnemiesRunInTheReverseOfTheirListOrder) {
  add_hero({5, 0, 5});
  ene& west = enemy("mops", {4, 0, 5});
  ene& east = enemy("mops", {6, 0, 5});
  start_playing();
  hero_body().life = 5;  // the hero sets its lives when it starts
  game->start_turn();
  const std::vector<const ene*> order = attackers_in_order();
  EXPECT_EQ(order, (std::vector<const ene*>{&east, &west}));
  EXPECT_EQ(hero_body().life, 3);
  EXPECT_EQ(cell(west), Vec3(4, 0, 5));  // back on their cells after the lunge
  EXPECT_EQ(cell(east), Vec3(6, 0, 5));
  EXPECT_EQ(west.object()->position(), Vec3(4, 0, 5));
}

struct DamageCase {
  const char* what;
  const char* kind;
  Vec3 hero;
  Vec3 enemy;
  bool wall_behind;  // on the cell beyond the hero, seen from the enemy
  int life_after;
  Vec3 hero_after;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class DamageTest : public EnemyTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, AnAttackTakesItsDamageAndTwoKnockTheTargetBack) {
  const DamageCase& c = GetParam();
  add_hero(c.hero);
  if (c.wall_behind) wall(c.hero + (c.hero - c.enemy));
  enemy(c.kind, c.enemy);
  start_playing();
  hero_body().life = 5;  // the hero sets its lives when it starts
  pass_turn();
  EXPECT_EQ(hero_body().life, c.life_after);
  EXPECT_EQ(hero_body().Vto, c.hero_after);
  EXPECT_EQ(game->get_obj(c.hero_after), &hero_body());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTest,
    ::testing::Values(DamageCase{"damage 1", "mops", {5, 0, 5}, {4, 0, 5}, false, 4, {5, 0, 5}},
                      DamageCase{"damage 2 into a free cell", "kraken", {5, 0, 5}, {4, 0, 5}, false, 3, {6, 0, 5}},
                      DamageCase{"damage 2 against a wall", "kraken", {5, 0, 5}, {5, 0, 6}, true, 3, {5, 0, 5}},
                      DamageCase{"damage 2 at the board's edge", "kraken", {0, 0, 5}, {1, 0, 5}, false, 3, {0, 0, 5}}),
    [](const auto& info) { return testing::case_name(info.param.what, info.index); });

TEST_F(EnemyTest, ATargetKnockedOffTheMarkersByAnEarlierAttackIsSpared) {
  add_hero({5, 0, 5});
  enemy("mops", {5, 0, 4});           // marks the hero's cell, not the one east of it
  enemy("kraken", {4, 0, 5});         // later in the list: strikes first and knocks it east
  start_playing();
  hero_body().life = 5;  // the hero sets its lives when it starts
  pass_turn();
  EXPECT_EQ(hero_body().Vto, Vec3(6, 0, 5));
  EXPECT_EQ(hero_body().life, 3);
}

TEST_F(EnemyTest, AnExploderBlowsItselfUpInsteadOfStriking) {
  testing::EventTrace trace(world, {"EV_ene_attak", "EV_bang"});
  add_hero({5, 0, 5});
  ene& e = enemy("exploder", {4, 0, 5});
  const eng::Ref<ene> exploder(&e);
  const float lunge_seconds = 0.4f / e.anim.attack_speed;
  start_playing();
  hero_body().life = 5;  // the hero sets its lives when it starts
  pass_turn();
  ASSERT_EQ(trace.names(), (std::vector<std::string>{"EV_ene_attak", "EV_bang"}));
  // The blast follows the lunge at once, on the exploder's own cell.
  EXPECT_NEAR(trace.starts[1].time - trace.starts[0].time, lunge_seconds, 2 * testing::kFrame);
  EXPECT_FALSE(exploder);
  EXPECT_TRUE(game->cur_level.ENES.empty());
  EXPECT_EQ(hero_body().life, 3);  // the blast's two, nothing from a strike
}

TEST_F(EnemyTest, AKilledEnemyTakesItsMarkersWithIt) {
  ene& e = enemy("mops", {8, 0, 5});
  start_playing();
  const eng::Ref<aim> markers = e.AIM;
  ASSERT_TRUE(markers);
  EXPECT_FALSE(markers->object()->is_template());  // its own copy
  EXPECT_EQ(markers->root.get(), e.object());
  body(e).life = 0;
  queue->add_EV_check_npc_lifes(false);
  finish_queue();
  step();
  EXPECT_FALSE(markers);
  EXPECT_TRUE(game->cur_level.ENES.empty());
  EXPECT_EQ(game->get_obj({8, 0, 5}), nullptr);
}

TEST_F(EnemyTest, ABossDeathTakesTheLivesOfEveryOtherEnemy) {
  ene& a = enemy("mops", {2, 0, 2});
  ene& b = enemy("spider", {6, 0, 6});
  start_playing();
  zero_life_of_non_boss_enemies();
  EXPECT_EQ(body(a).life, 0);
  EXPECT_EQ(body(b).life, 0);
}

TEST_F(EnemyTest, ABossDeathPlaysAtTheBossAndThenChecksLives) {
  ene& boss = enemy("mops", {2, 0, 2});
  start_playing();
  add_EV_boss_dead(*queue, &boss);
  // On an empty queue the death becomes the head and the life check follows it.
  ASSERT_EQ(queue->EVS.size(), 2u);
  EXPECT_EQ(queue->EVS[0]->name, "EV_boss_dead");
  EXPECT_EQ(queue->EVS[0]->V, boss.object()->position() + Vec3(0.5f, 0, 0.5f));
  EXPECT_TRUE(queue->EVS[0]->hold_cam);
  EXPECT_EQ(queue->EVS[1]->name, "EV_check_npc_lifes");
}

// ---- frames

TEST_F(EnemyTest, AStepShowsTheWalkFrameMidwayAndAPushThePushedFrame) {
  ene& e = enemy("mops", {6, 0, 2}, [](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = {3, 0, 2};
  });
  start_playing();
  AnimatedUV& frames = *body(e).AUV;
  game->start_turn();
  step(5);  // half-way through the move
  EXPECT_EQ(frames.frame, e.anim.walk);
  finish_queue();
  EXPECT_EQ(frames.frame, e.anim.stay);

  obj& o = body(e);
  o.Vto = o.Vfrom + Vec3(0, 0, 1);
  o.veloced = true;
  game->grid_move_obj(o.Vfrom, o.Vto, &o);
  queue->add_EV("EV_velocity", false);
  step(3);
  EXPECT_EQ(frames.frame, e.anim.veloc);
  finish_queue();
  EXPECT_EQ(frames.frame, e.anim.stay);
}

}  // namespace
}  // namespace grimstep
