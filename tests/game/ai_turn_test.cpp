// The AI's two turn events and the life check, played through the queue:
// who acts at the turn's start and end, where the enemies' attacks go, and
// how the dead leave the board (plain ones early, explosives last).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_board.h"
#include "game/actors/ene.h"
#include "game/actors/hero.h"
#include "game/actors/victim.h"
#include "game/core/event_table.h"
#include "game/core/events.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::EnemyBoard;

// Adds nothing to EnemyBoard. The tests here lay out the board first, call start_playing(), set
// the flags under test, then move the queue with pass_turn(), step() or finish_queue().
class AiTurnTest : public EnemyBoard {};

// Notes the centre of every "EV_bang" and ends it, for as long as it lives.
class BangCentres {
 public:
  // Swaps the handler in the shared event table. The list is static and keeps the centres of an
  // earlier test, so it is cleared first.
  BangCentres() {
    centres().clear();
    for (event_row& row : event_table())
      if (row.name == "EV_bang") {
        saved_ = row.handler;
        row.handler = [](events& ev) {
          centres().push_back(ev.EV->V);
          // The real handler does not run, so this one has to end the event itself or the queue
          // would stay on it.
          ev.next_EV();
        };
      }
  }
  // The table outlives the test: without this, later tests in the same process would note their
  // bangs instead of playing them.
  ~BangCentres() {
    for (event_row& row : event_table())
      if (row.name == "EV_bang") row.handler = saved_;
  }
  static std::vector<Vec3>& centres() {
    static std::vector<Vec3> list;
    return list;
  }

 private:
  event_handler saved_ = nullptr;
};

// ---- the turn's start and end

TEST_F(AiTurnTest, TheTurnsStartLetsEveryObjectBeHitAgainAndEndsTheJetpackPause) {
  obj& box = place("box", {2, 0, 2}, [](obj& o) { o.skip_dmg = true; });
  start_playing();
  game->skip_AI_start = true;
  pass_turn();
  EXPECT_FALSE(box.skip_dmg);
  EXPECT_FALSE(game->skip_AI_start);
}

// Both enemies have a reason to move. The calm one stands one cell from its Vstart with no patrol
// range and would walk home to x = 3, as the next test shows; the other is alarmed by the hero.
// Only the calm one may stay put.
TEST_F(AiTurnTest, AfterAJetpackLaunchCalmEnemiesWaitAndAlarmedOnesAct) {
  add_hero({12, 0, 8});
  ene& calm = enemy("mops", {4, 0, 2}, [](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = {3, 0, 2};
  });
  ene& hunting = enemy("mops", {4, 0, 8}, [&](ene& e, obj&) { alarm(e, hero_body()); });
  start_playing();
  game->skip_AI_start = true;  // as the jetpack's launch sets it
  pass_turn();
  EXPECT_EQ(cell(calm), Vec3(4, 0, 2));
  EXPECT_NE(cell(hunting), Vec3(4, 0, 8));
}

// The first turn leaves the enemy at x = 4 and clears the flag; the second takes it to its Vstart
// at x = 3. The second turn proves that the flag, not the layout, held it back.
TEST_F(AiTurnTest, AnEnemyPushedThisTurnSitsItOutAndIsFreeAgainAfterwards) {
  ene& e = enemy("mops", {4, 0, 2}, [](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = {3, 0, 2};
  });
  start_playing();
  body(e).skip_this_AI = true;  // as the hero's push sets it
  pass_turn();
  EXPECT_EQ(cell(e), Vec3(4, 0, 2));
  EXPECT_FALSE(body(e).skip_this_AI);
  pass_turn();
  EXPECT_EQ(cell(e), Vec3(3, 0, 2));
}

// Two enemies with the same setup on different rows: the one that walks from x = 4 to 3 proves the
// AI turn ran. The flag serves as a probe, since a turn's end clears it for enemies that take
// part, so finding it still set shows the steered one was left out there too.
TEST_F(AiTurnTest, TheSteeredEnemyOfALevelWithoutAHeroTakesNoAiTurn) {
  ene& steered = enemy("mops", {4, 0, 2}, [](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = {3, 0, 2};
  });
  ene& other = enemy("mops", {4, 0, 6}, [](ene& e, obj& o) {
    e.patrol_range = 0;
    o.Vstart = {3, 0, 6};
  });
  script->controlable_ene = &body(steered);
  start_playing();
  body(steered).skip_this_AI = true;  // only an end phase would clear it
  pass_turn();
  EXPECT_EQ(cell(steered), Vec3(4, 0, 2));
  EXPECT_TRUE(body(steered).skip_this_AI);
  EXPECT_EQ(cell(other), Vec3(3, 0, 6));
}

TEST_F(AiTurnTest, AFollowerDestroyedLastTurnIsDroppedBeforeTheFollowersStep) {
  hero& h = add_hero({2, 0, 2});
  eng::Object* gone = game->add_obj("victim", {3, 0, 3});
  eng::Object* kept = game->add_obj("victim", {2, 0, 4});
  start_playing();
  // Followers are entered in the hero's list by hand, `gone` first, so the check on the remaining
  // entry also fails if the wrong one is dropped.
  for (eng::Object* v : {gone, kept}) {
    v->get_component<victim>()->find_hero = true;
    h.victims.emplace_back(v->get_component<obj>());
  }
  world.destroy(gone);
  step();
  play_turn("move_right");
  ASSERT_EQ(h.victims.size(), 1u);
  EXPECT_EQ(h.victims.front().get(), kept->get_component<obj>());
}

// The enemy stands on the cell next to the hero, so it has someone to strike. The trace notes just
// the three names given, and comparing the whole list also catches a second attack or one queued
// behind the gates' check.
TEST_F(AiTurnTest, AttacksQueuedAtTheTurnsEndRunRightAfterIt) {
  testing::EventTrace trace(world, {"EV_AI_end", "EV_ene_attak", "EV_check_gates"});
  add_hero({5, 0, 5});
  enemy("mops", {4, 0, 5});
  start_playing();
  pass_turn();
  EXPECT_EQ(trace.names(), (std::vector<std::string>{"EV_AI_end", "EV_ene_attak", "EV_check_gates"}));
}

// ---- the life check

TEST_F(AiTurnTest, ALifeCheckWithNobodyDeadEndsInItsFirstFrame) {
  place("box", {2, 0, 2});
  start_playing();
  queue->add_EV_check_npc_lifes(false);
  step();
  EXPECT_TRUE(queue->EVS.empty());
}

TEST_F(AiTurnTest, ADeadObjectLeavesTheBoardEarlyAndTheCheckStillLastsItsTime) {
  obj& box = place("box", {2, 0, 2});
  // `box` dangles once the object is destroyed, so what follows asks this reference, which then
  // reads false.
  const eng::Ref<obj> dead(&box);
  start_playing();
  box.life = 0;
  queue->add_EV_check_npc_lifes(false);
  step(3);  // past the first pass
  EXPECT_FALSE(dead);
  EXPECT_EQ(game->get_obj({2, 0, 2}), nullptr);
  EXPECT_TRUE(game->cur_level.OBJS.empty());
  ASSERT_FALSE(queue->EVS.empty());
  // Starts at the three frames already stepped. The limit of 100 keeps a check that never ends
  // from hanging the test.
  int frames = 3;
  while (!queue->EVS.empty() && frames < 100) {
    step();
    ++frames;
  }
  EXPECT_GE(frames, 24);  // the phase passes 0.4 in about the 25th frame
  EXPECT_LE(frames, 25);
}

TEST_F(AiTurnTest, AnExplosiveWaitsForTheLastPassThenExplodesWhereItStood) {
  BangCentres bangs;
  obj& barrel = place("barrel", {2, 0, 2}, [](obj& o) { o.bang_on_death = true; });
  const eng::Ref<obj> dead(&barrel);
  start_playing();
  barrel.life = 0;
  queue->add_EV_check_npc_lifes(false);
  // Half of the check's 0.4 s, and well past the third frame, by which a plain object is already
  // gone.
  step(12);  // 0.2 s
  EXPECT_TRUE(dead);
  EXPECT_EQ(game->get_obj({2, 0, 2}), &barrel);
  EXPECT_TRUE(BangCentres::centres().empty());
  finish_queue();
  EXPECT_FALSE(dead);
  EXPECT_EQ(BangCentres::centres(), (std::vector<Vec3>{{2, 0, 2}}));
}

// The replaced handler does no damage, so no barrel can set off another and the order comes from
// the life check alone: placed at x = 2, 5, 8, they go off at 8, 5, 2.
TEST_F(AiTurnTest, SeveralExplosivesOfOnePassExplodeInTheReverseOfTheirListOrder) {
  BangCentres bangs;
  std::vector<obj*> barrels;
  for (float x : {2.f, 5.f, 8.f}) barrels.push_back(&place("barrel", {x, 0, 2}, [](obj& o) { o.bang_on_death = true; }));
  start_playing();
  for (obj* b : barrels) b->life = 0;
  queue->add_EV_check_npc_lifes(false);
  finish_queue();
  EXPECT_EQ(BangCentres::centres(), (std::vector<Vec3>{{8, 0, 2}, {5, 0, 2}, {2, 0, 2}}));
}

TEST_F(AiTurnTest, APoisonousObjectBurstsIntoPoisonAndWithoutAHeroTheEyesAreCounted) {
  // EV_bang is traced although it is not expected: its absence proves that the poison takes the
  // place of the blast, even with bang_on_death set.
  testing::EventTrace trace(world, {"EV_check_npc_lifes", "EV_eye_poison", "EV_check_ENES_EYE", "EV_bang"});
  obj& egg = place("egg", {2, 0, 2}, [](obj& o) {
    o.bang_on_death = true;
    o.eye_poison = true;
  });
  start_playing();
  egg.life = 0;
  queue->add_EV_check_npc_lifes(false);
  finish_queue();
  EXPECT_EQ(trace.names(), (std::vector<std::string>{"EV_check_npc_lifes", "EV_eye_poison", "EV_check_ENES_EYE"}));
}

TEST_F(AiTurnTest, WallsBrokenAfterAMineBlastMakeTheHidersLookAgainOnce) {
  obj& w1 = wall({2, 0, 2});
  obj& w2 = wall({3, 0, 2});
  start_playing();
  game->cur_level.XEV_HIDERS = true;
  for (obj* w : {&w1, &w2}) {
    w->life_enable = true;  // breakable walls
    w->life = 0;
    // The walls turn breakable only after play has begun, so each is entered by hand.
    w->add_to_G_OBJS();
  }
  queue->after_mines_check_hiders = true;
  queue->add_EV_check_npc_lifes(false);
  // Far enough for the first pass to remove the walls, yet short of the check's 0.4 s, so the
  // check itself still heads the queue. Two walls died, but just one EV_check_hiders may wait
  // behind it.
  step(3);
  EXPECT_FALSE(queue->after_mines_check_hiders);
  std::vector<std::string> names;
  for (const auto& r : queue->EVS) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"EV_check_npc_lifes", "EV_check_hiders"}));
}

}  // namespace
}  // namespace grimstep
