// Level triggers played through their check: who fires them and where, what
// keeps them asleep, actions that remove triggers in the middle of the
// check, and the level's flag that turns stop looking once none is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "game/content/trigger.h"
#include "board_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::BoardWorld;
using testing::EventTrace;

// Plays triggers on a small board and counts their firings by the pause events that their actions
// leave in the queue. A test places triggers and actors, binds actions by method name, calls
// start_playing, and then runs a check either directly with check_triggers or as part of a played
// turn. The triggers, the queue and the level's trigger list are shared state, so an action that
// destroys a trigger changes the list while the check walks it.
class TriggerTest : public BoardWorld {
 protected:
  trigger& add_trigger(Vec3 pos, const std::function<void(trigger&)>& fill = {}) {
    return make<trigger>("trigger", pos, fill);
  }
  // Binds an action of `target`, as content does.
  static void bind(trigger& t, const trigger& target, const char* method, eng::Object* arg = nullptr) {
    eng::ActionCall call;
    // The call stores a pointer it may change things through, while the helper takes the target as
    // const; the cast bridges the two.
    call.target = const_cast<trigger*>(&target);
    // The method is found by its name in the reflection record of trigger, so the string has to
    // match a registered method.
    call.method = eng::record_info<trigger>().method(method);
    if (arg) {
      call.arg.kind = eng::ArgKind::Object;
      call.arg.o = arg;
    }
    t.trigger_event.add(call);
  }
  // Each firing of a trigger bound this way queues one pause.
  static void count_firings(trigger& t) { bind(t, t, "add_EV_pause"); }
  size_t queued(const char* name) const {
    // Counts the records still in the queue, so it has to be read before the pauses are played
    // out.
    return static_cast<size_t>(std::count_if(queue->EVS.begin(), queue->EVS.end(),
                                             [&](const events::record& r) { return r->name == name; }));
  }
  // One check of every trigger, in one frame.
  void check_triggers() {
    queue->add_EV("EV_check_triggers", false);
    step();
  }
};

// The base carries the case's name, which is why the values below begin with an inner pair of
// braces; testing::case_name turns it into the test's name.
struct ChildCase : testing::Case {
  const char* standing;  // "hero" or "victim", on the child's cell
  bool only_by_hero;
  bool fires;
};

class TriggerChildTest : public TriggerTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(TriggerChildTest, AChildCellFiresItsParentForWhomTheParentAnswersTo) {
  const ChildCase& c = GetParam();
  make_board(6, 3);
  trigger& child = add_trigger({4, 0, 1});
  trigger& parent = add_trigger({1, 0, 1}, [&](trigger& t) {
    t.only_by_hero = c.only_by_hero;
    // The child lies at x 4 and the parent at x 1, so whoever stands on the child's cell is not on
    // the parent's, and a firing can only have come through the child.
    t.childs = {child.object()};
  });
  count_firings(parent);
  if (std::string(c.standing) == "hero")
    add_hero({4, 0, 1});
  else
    place("victim", {4, 0, 1}, [](obj& o) { o.npc = 1; });
  start_playing();
  // The test never sets is_child itself; it has to follow from the parent's childs list by the
  // time play has started.
  ASSERT_TRUE(child.is_child);
  EXPECT_EQ(game->cur_level.TRIGGERS.size(), 1u) << "a child is looked at only through its parent";
  check_triggers();
  EXPECT_EQ(queued("EV_pause"), c.fires ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Child, TriggerChildTest,
                         ::testing::Values(ChildCase{{"the hero fires a hero only trigger"}, "hero", true, true},
                                           ChildCase{{"a victim does not"}, "victim", true, false},
                                           ChildCase{{"a victim fires an open trigger"}, "victim", false, true}),
                         testing::case_name);

TEST_F(TriggerTest, ATriggerSleepsWhileItsHoldObjectExistsAndWakesOnceItIsGone) {
  make_board(3, 3);
  eng::Object* holder = world.create_object("holder");
  trigger& t = add_trigger({1, 0, 1}, [&](trigger& x) { x.hold_trigger_obj = holder; });
  count_firings(t);
  add_hero({1, 0, 1});
  start_playing();
  // Two checks, so that a trigger that merely fires one check late would be caught as well.
  check_triggers();
  check_triggers();
  EXPECT_EQ(queued("EV_pause"), 0u);
  world.destroy(holder);
  step();
  check_triggers();
  EXPECT_EQ(queued("EV_pause"), 1u);
}

struct RemovalCase : testing::Case {
  const char* removes;  // the first trigger's action removes "itself" or "the second"
  // Pauses expected from three triggers: 3 when the first removes itself, as its own pause is
  // already queued, and 2 when it removes the second before that one has had its go.
  size_t firings;
};

class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemovalTest, AnActionThatRemovesATriggerAtOnceNeitherSkipsNorRepeatsTheOthers) {
  const RemovalCase& c = GetParam();
  make_board(3, 3);
  std::vector<trigger*> all;
  // All three share the hero's cell, so a single check has to visit each of them.
  for (int i = 0; i < 3; ++i) all.push_back(&add_trigger({1, 0, 1}));
  // The pause is bound before the removal, so the first trigger's action list starts with its own
  // pause and then removes a trigger.
  for (trigger* t : all) count_firings(*t);
  if (std::string(c.removes) == "itself")
    bind(*all[0], *all[0], "destroy_thisGO");
  else
    bind(*all[0], *all[1], "destroy_component");
  add_hero({1, 0, 1});
  start_playing();
  ASSERT_EQ(game->cur_level.TRIGGERS.size(), 3u);
  check_triggers();
  EXPECT_EQ(queued("EV_pause"), c.firings);
  // Either case removes exactly one of the three.
  EXPECT_EQ(game->cur_level.TRIGGERS.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Removal, TriggerRemovalTest,
                         ::testing::Values(RemovalCase{{"it removes itself and the next two fire"}, "itself", 3},
                                           RemovalCase{{"it removes the second and the third fires"}, "the second", 2}),
                         testing::case_name);

TEST_F(TriggerTest, RemovingTheLastTriggerClearsTheFlagAndTurnsStopCheckingTriggers) {
  make_board(4, 3);
  trigger& t = add_trigger({2, 0, 1});
  bind(t, t, "destroy_thisGO");
  add_hero({1, 0, 1});
  start_playing();
  // The test does not set this flag; it is already up once a level with a trigger has started.
  ASSERT_TRUE(game->cur_level.XEV_TRIGGERS);
  EventTrace trace(world, {"EV_check_triggers"});
  play_turn("move_right");  // onto it: it fires and removes itself
  EXPECT_FALSE(game->cur_level.XEV_TRIGGERS);
  EXPECT_TRUE(game->cur_level.TRIGGERS.empty());
  play_turn("move_left");
  EXPECT_EQ(trace.names(), std::vector<std::string>{"EV_check_triggers"}) << "only the first turn checked";
}

TEST_F(TriggerTest, WhileThePlayerSteersAnEnemyAHeroOnlyTriggerAnswersToThatEnemy) {
  make_board(3, 3);
  trigger& t = add_trigger({1, 0, 1});
  count_firings(t);
  // No hero is placed and only_by_hero keeps its default, so this enemy is the one candidate on
  // the trigger's cell.
  obj& steered = place("ene", {1, 0, 1}, [](obj& o) { o.npc = -1; });
  start_playing();
  check_triggers();
  EXPECT_EQ(queued("EV_pause"), 0u) << "an enemy nobody steers";
  // Nothing on the board changes between the two checks except who is steered, so the firing is
  // due to this pointer.
  script->controlable_ene = &steered;
  check_triggers();
  EXPECT_EQ(queued("EV_pause"), 1u);
}

}  // namespace
}  // namespace grimstep
