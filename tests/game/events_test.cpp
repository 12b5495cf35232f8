// The event queue played through its component in a world: how events run
// within a frame, where the queue helpers put their records, and what the
// small built-in handlers do.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/core/G.h"
#include "game/core/event_table.h"
#include "game/core/events.h"
#include "game/game_events.h"

namespace {

using grimstep::event_handler;
using grimstep::event_table;
using grimstep::events;
using Names = std::vector<std::string>;

// The handlers below are plain functions and can't see the fixture, so they reach its `ran` list
// through this pointer. SetUp sets it and TearDown clears it, so note() may run only inside a test
// of EventQueueTest.
Names* g_ran = nullptr;  // names of the events the test handlers played

void note(events& ev) { g_ran->push_back(ev.EV->name); }

void note_and_end(events& ev) {
  note(ev);
  ev.next_EV();
}

// Needs three frames: phase counts the frames it has run.
void note_for_three_frames(events& ev) {
  note(ev);
  // The count lives in the event's own record, so it survives from frame to frame and starts fresh
  // for each queued event. The calls leave 1, 2 and 3, and the third ends the event.
  ev.EV->phase += 1;
  if (ev.EV->phase >= 3) ev.next_EV();
}

// Inserts "EV_bang" and then "EV_velocity" right behind itself.
void insert_two_behind(events& ev) {
  note(ev);
  // Both calls pass true, which places a record directly behind the running one. The second
  // therefore lands in front of the first: self, EV_velocity, EV_bang, then whatever was waiting
  // before.
  ev.add_EV("EV_bang", true);
  ev.add_EV("EV_velocity", true);
  ev.next_EV();
}

// Carries the handler's answer out to the test, since a handler returns nothing. It has to be read
// from inside the handler, because the record is gone once next_EV has run.
bool g_seen_running = false;
void look_for_itself(events& ev) {
  g_seen_running = ev.EV_exist(ev.EV->name);
  ev.next_EV();
}

// Drops the whole queue, queues one new event, then goes on using its own
// record before it ends.
void replace_queue_then_end(events& ev) {
  note(ev);
  // The queue lets go of the running record here, so the writes to ev.EV below work only if the
  // component holds on to that record for as long as its handler runs.
  ev.EVS = {};
  ev.add_EV("EV_AI_end", false);
  ev.EV->phase = 7;
  ev.EV->ST1 = "still mine";
  // The head is now EV_AI_end and not this event. If next_EV simply dropped the head, EV_AI_end
  // would be lost without being played.
  ev.next_EV();
}

// Runs a real queue component in an otherwise bare world. Tests swap single handlers in the shared
// event table for the ones above, queue events by name, and step frames to see what ran and what
// is left.
class EventQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grimstep::register_game_events();
    // The table is shared by the whole process, so a full copy is taken before a test changes any
    // row. Registering first means the copy, and thus the table later tests find, holds the game's
    // own handlers.
    saved_table_ = event_table();
    g_ran = &ran;
    queue = world.create_object("main")->add_component<events>();
  }
  void TearDown() override {
    event_table() = saved_table_;
    g_ran = nullptr;
    // One test points this at a component in its own world. The world is destroyed with the
    // fixture right after TearDown, so the pointer would otherwise be left dangling for the next
    // test.
    grimstep::G::GAME = nullptr;
  }

  // Replaces the handler of an existing row and never adds one. A failed ASSERT leaves only this
  // helper, which keeps it from writing through end(), while the calling test carries on.
  static void use_handler(std::string_view name, event_handler handler) {
    auto& rows = event_table();
    auto row = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.name == name; });
    ASSERT_NE(row, rows.end()) << name;
    row->handler = handler;
  }
  void frame(float dt = 1 / 60.f) { world.step(dt); }
  Names queued() const {
    Names out;
    for (auto& rec : queue->EVS) out.push_back(rec->name);
    return out;
  }

  eng::World world;
  events* queue = nullptr;
  Names ran;

 private:
  std::array<grimstep::event_row, grimstep::event_count> saved_table_;
};

TEST_F(EventQueueTest, EventsThatEndAtOnceAllRunInOneFrame) {
  for (auto name : {"EV_AI_start", "EV_move", "EV_AI_end"}) use_handler(name, note_and_end);
  for (auto name : {"EV_AI_start", "EV_move", "EV_AI_end"}) queue->add_EV(name, false);
  // One step is enough because the queue carries on with the next event in the same frame whenever
  // the running one has called next_EV.
  frame();
  EXPECT_EQ(ran, (Names{"EV_AI_start", "EV_move", "EV_AI_end"}));
  EXPECT_TRUE(queue->EVS.empty());
}

TEST_F(EventQueueTest, WaitingEventHoldsBackEverythingBehindIt) {
  use_handler("EV_move", note_for_three_frames);
  use_handler("EV_AI_end", note_and_end);
  queue->add_EV("EV_move", false);
  queue->add_EV("EV_AI_end", false);
  frame();
  frame();
  EXPECT_EQ(ran, (Names{"EV_move", "EV_move"}));
  EXPECT_EQ(queued(), (Names{"EV_move", "EV_AI_end"}));
  // The third call brings the phase to 3 and ends EV_move, and the event behind it is played in
  // this same frame, not in the fourth.
  frame();
  EXPECT_EQ(ran, (Names{"EV_move", "EV_move", "EV_move", "EV_AI_end"}));
  EXPECT_TRUE(queue->EVS.empty());
}

TEST_F(EventQueueTest, InsertionsBehindTheRunningEventRunLastFirstAndBeforeTheRest) {
  use_handler("EV_hero_attak", insert_two_behind);
  for (auto name : {"EV_bang", "EV_velocity", "EV_AI_end"}) use_handler(name, note_and_end);
  queue->add_EV("EV_hero_attak", false);
  queue->add_EV("EV_AI_end", false);
  frame();
  EXPECT_EQ(ran, (Names{"EV_hero_attak", "EV_velocity", "EV_bang", "EV_AI_end"}));
}

TEST_F(EventQueueTest, NameInNoRowBlocksUntilRemovedFromOutside) {
  use_handler("EV_AI_end", note_and_end);
  // No row has this name, so no handler can ever call next_EV for it. The queue neither skips nor
  // drops it, and EV_AI_end stays stuck behind it.
  queue->add_EV("EV_lvl_24_phase2", false);
  queue->add_EV("EV_AI_end", false);
  frame();
  frame();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queued(), (Names{"EV_lvl_24_phase2", "EV_AI_end"}));
  EXPECT_EQ(queue->EV->name, "EV_lvl_24_phase2");

  // Called from outside a handler, this removes the blocked head, and the next frame goes on as
  // usual.
  queue->next_EV();
  frame();
  EXPECT_EQ(ran, (Names{"EV_AI_end"}));
}

TEST_F(EventQueueTest, EventExistsCountsTheRunningEvent) {
  use_handler("EV_move", look_for_itself);
  queue->add_EV("EV_move", false);
  EXPECT_TRUE(queue->EV_exist("EV_move"));
  EXPECT_FALSE(queue->EV_exist("EV_AI_end"));
  frame();
  EXPECT_TRUE(g_seen_running);
  EXPECT_FALSE(queue->EV_exist("EV_move"));
}

TEST_F(EventQueueTest, HandlerMayReplaceTheQueueAndKeepItsRecord) {
  use_handler("EV_move", replace_queue_then_end);
  use_handler("EV_AI_end", note_and_end);
  queue->add_EV("EV_move", false);
  queue->add_EV("EV_check_gates", false);
  // Keeps a hold on the record after the handler has dropped the queue, so that what it wrote late
  // can be checked below.
  auto running = queue->EVS.front();
  frame();
  // Its next_EV ended only itself: the event queued into the new queue ran.
  EXPECT_EQ(ran, (Names{"EV_move", "EV_AI_end"}));
  EXPECT_TRUE(queue->EVS.empty());
  EXPECT_EQ(running->ST1, "still mine");
  EXPECT_EQ(running->phase, 7);
}

TEST_F(EventQueueTest, EndingOnAnEmptyQueueClearsTheMineFlags) {
  queue->after_mines_check_hiders = true;
  queue->after_mines_check_aims = true;
  queue->add_EV("EV_lvl_24_phase2", false);
  // This call removes the only event. The flags survive although the queue is empty afterwards,
  // because what counts is whether it was empty when next_EV was called. The second call finds it
  // empty and clears both.
  queue->next_EV();
  EXPECT_TRUE(queue->after_mines_check_hiders) << "a queue that was not empty keeps them";
  queue->next_EV();
  EXPECT_FALSE(queue->after_mines_check_hiders);
  EXPECT_FALSE(queue->after_mines_check_aims);
}

TEST_F(EventQueueTest, StartPhases) {
  struct Case {
    const char* name;
    std::function<void(events&)> add;
    float phase;
    bool hold_cam;
  };
  const Case cases[] = {
      {"EV_check_hiden_ene", [](events& q) { q.add_EV("EV_check_hiden_ene", false); }, -0.5f, false},
      {"EV_check_gates", [](events& q) { q.add_EV("EV_check_gates", false); }, 0, false},
      {"EV_show_evacuation_point",
       [](events& q) { q.add_EV_show_evacuation_point(nullptr, false); }, -0.5f, true},
      {"EV_end_cinematic", [](events& q) { q.add_EV_end_cinematic(nullptr); }, -0.1f, false},
      {"EV_level_01_end", [](events& q) { q.add_EV_level_01_end(); }, -0.5f, true},
      {"EV_fin_level_after_pause",
       [](events& q) { q.add_EV_fin_level_after_pause({1, 2, 3}); }, 0, true},
      {"EV_show_hiden_ene_focus", [](events& q) { q.add_EV_show_hiden_ene_focus(nullptr); }, 0,
       true},
  };
  // No frame is stepped, so the handlers never see the null targets, and each record is checked
  // just as its helper left it.
  for (const Case& c : cases) {
    queue->EVS.clear();
    c.add(*queue);
    // Must be an ASSERT: with nothing queued, the EVS[0] reads below would go out of bounds.
    ASSERT_EQ(queued(), Names{c.name});
    EXPECT_EQ(queue->EVS[0]->phase, c.phase) << c.name;
    EXPECT_EQ(queue->EVS[0]->hold_cam, c.hold_cam) << c.name;
  }
}

TEST_F(EventQueueTest, HelpersPutTheirEventBehindTheHeadOrAtTheEnd) {
  enum Where { behind_head = 1, at_end = 2 };
  struct Case {
    const char* name;
    std::function<void(events&)> add;
    Where where;
  };
  eng::Object* node = world.create_object("node");
  const Case cases[] = {
      {"EV_load_level", [](events& q) { q.add_EV_load_level("lvl_3"); }, at_end},
      {"EV_hero_attak", [](events& q) { q.add_EV_hero_attak({1, 0, 2}); }, at_end},
      {"EV_check_npc_lifes", [](events& q) { q.add_EV_check_npc_lifes(true); }, behind_head},
      {"EV_check_npc_lifes", [](events& q) { q.add_EV_check_npc_lifes(false); }, at_end},
      {"EV_ene_attak", [](events& q) { q.add_EV_ene_attak(nullptr, nullptr); }, behind_head},
      {"EV_boss1_add_child", [](events& q) { q.add_EV_boss1_add_child(nullptr, {}); },
       behind_head},
      {"EV_phase_obj_from_box", [](events& q) { q.add_EV_phase_obj_from_box(nullptr); },
       behind_head},
      {"EV_show_evacuation_point",
       [node](events& q) { q.add_EV_show_evacuation_point(node, true); }, behind_head},
      {"EV_show_evacuation_point", [node](events& q) { q.add_EV_show_evacuation_point(node); },
       behind_head},
      {"EV_show_evacuation_point",
       [node](events& q) { q.add_EV_show_evacuation_point(node, false); }, at_end},
      {"EV_eye_poison", [](events& q) { q.add_EV_eye_poison({}, true); }, behind_head},
      {"EV_eye_poison", [](events& q) { q.add_EV_eye_poison({}, false); }, at_end},
      {"EV_bang", [](events& q) { q.add_EV_bang({}, true); }, behind_head},
      {"EV_bang", [](events& q) { q.add_EV_bang({}, false); }, at_end},
      {"EV_show_hiden_ene_focus", [](events& q) { q.add_EV_show_hiden_ene_focus(nullptr); },
       at_end},
      {"EV_shake_closed_dail", [](events& q) { q.add_EV_shake_closed_daily(); }, at_end},
      {"EV_end_cinematic", [](events& q) { q.add_EV_end_cinematic(nullptr); }, at_end},
      {"EV_mine_bang", [node](events& q) { q.add_EV_mine_bang(node); }, at_end},
      {"EV_mine_timer_bang", [node](events& q) { q.add_EV_mine_timer_bang(node); }, at_end},
      {"EV_ground_block_activate", [](events& q) { q.add_EV_ground_block_activate(nullptr); },
       behind_head},
      {"EV_teleportation", [node](events& q) { q.add_EV_teleportation(node, node, false); },
       behind_head},
      {"EV_eye_poison_morph", [](events& q) { q.add_EV_eye_poison_morph({}); }, behind_head},
      {"EV_fin_level_after_pause", [](events& q) { q.add_EV_fin_level_after_pause({}); }, at_end},
      {"EV_start_sleeping", [](events& q) { q.add_EV_start_sleeping("part"); }, at_end},
      {"EV_manual_update_aim", [](events& q) { q.add_EV_manual_update_aim(nullptr); }, at_end},
      {"EV_show_sign", [](events& q) { q.add_EV_show_sign("fx", {}); }, at_end},
      {"EV_level_01_start", [](events& q) { q.add_EV_level_01_start(); }, at_end},
      {"EV_level_46_start", [](events& q) { q.add_EV_level_46_start(); }, at_end},
      {"EV_level_01_end", [](events& q) { q.add_EV_level_01_end(); }, at_end},
      {"EV_boss_stay_frame", [](events& q) { q.add_EV_boss_stay_frame(nullptr); }, at_end},
      {"EV_boss_dead", [](events& q) { grimstep::add_EV_boss_dead(q, nullptr); }, behind_head},
  };
  for (const Case& c : cases) {
    queue->EVS.clear();
    // Two records are needed to tell the places apart: behind a lone head, "right behind it" and
    // "at the end" would be the same spot. They are never played, so their names need no row in
    // the table.
    queue->add_EV("head", false);
    queue->add_EV("tail", false);
    c.add(*queue);
    Names want = c.where == behind_head ? Names{"head", c.name, "tail"}
                                        : Names{"head", "tail", c.name};
    // This helper queues two records, the life check in front of the death itself, so the expected
    // order is head, EV_check_npc_lifes, EV_boss_dead, tail.
    if (std::string(c.name) == "EV_boss_dead") want.insert(want.begin() + 1, "EV_check_npc_lifes");
    EXPECT_EQ(queued(), want) << c.name;
  }
}

TEST_F(EventQueueTest, HelpersFillTheirArguments) {
  eng::Object* from = world.create_object("from");
  eng::Object* to = world.create_object("to");
  queue->add_EV_load_level("lvl_7");
  queue->add_EV_hero_attak({3, 0, 4});
  queue->add_EV_teleportation(from, to, true);
  queue->add_EV_start_sleeping("part_b");
  queue->add_EV_start_sleeping("part_c", false);
  queue->add_EV_show_sign("sign_fx", {5, 0, 6});
  queue->add_EV_mine_bang(from);
  // Passes false to append it. The default places it behind the head, which would shift every
  // index checked below by one.
  queue->add_EV_show_evacuation_point(to, false);

  // The hero attack was added second, but the teleportation pushed it from index 1 to 2. The five
  // later records were appended in call order and take 3 to 7.
  auto& q = queue->EVS;
  EXPECT_EQ(q[0]->ST1, "lvl_7");
  // The teleportation went behind the head.
  EXPECT_EQ(q[1]->name, "EV_teleportation");
  EXPECT_TRUE(q[1]->T1 == from && q[1]->T2 == to && q[1]->B);
  EXPECT_EQ(q[2]->V, eng::Vec3(3, 0, 4));
  EXPECT_TRUE(q[3]->B) << "sleeping shows its zzz unless told otherwise";
  EXPECT_EQ(q[3]->ST1, "part_b");
  EXPECT_FALSE(q[4]->B);
  EXPECT_EQ(q[5]->ST1, "sign_fx");
  EXPECT_EQ(q[5]->V, eng::Vec3(5, 0, 6));
  EXPECT_TRUE(q[6]->GO == from);
  EXPECT_TRUE(q[7]->T1 == to);
}

TEST_F(EventQueueTest, LifeCheckOnAnEmptyQueueIsAppended) {
  // Asks for the place behind the head when there is no head. The record must still be queued, as
  // the only one.
  queue->add_EV_check_npc_lifes(true);
  EXPECT_EQ(queued(), (Names{"EV_check_npc_lifes"}));
}

TEST_F(EventQueueTest, ClosedDailyShakeIsQueuedOnce) {
  queue->add_EV_shake_closed_daily();
  queue->add_EV_shake_closed_daily();
  EXPECT_EQ(queued(), (Names{"EV_shake_closed_dail"}));
}

TEST_F(EventQueueTest, SuckerMorphingGoesBehindTheFirstMoveOrNowhere) {
  queue->add_EV("EV_AI_start", false);
  // With no EV_move waiting there is nothing to morph behind, so the request is dropped and not
  // appended.
  queue->add_EV_sucker_morphing(nullptr);
  EXPECT_EQ(queued(), (Names{"EV_AI_start"}));

  queue->add_EV("EV_move", false);
  queue->add_EV("EV_check_gates", false);
  queue->add_EV("EV_move", false);
  queue->add_EV_sucker_morphing(nullptr);
  EXPECT_EQ(queued(),
            (Names{"EV_AI_start", "EV_move", "EV_sucker_morphing", "EV_check_gates", "EV_move"}));
}

TEST_F(EventQueueTest, ShuffleIsAPermutationAndEmptiesTheSource) {
  std::vector<eng::Vec3> source{{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
  const auto original = source;
  // Every start cell of the shuffle should come up across a few seeds.
  std::set<float> first_seen;
  // A fair shuffle would miss one of the four starts in 40 rounds about once in 25,000 runs. The
  // seeds are fixed, so the result repeats from run to run.
  for (int seed = 0; seed < 40; ++seed) {
    world.random().seed(seed);
    // ShuffleV3List empties the vector it is given, so each round needs its own copy and
    // `original` stays whole for the comparison.
    auto copy = original;
    auto shuffled = queue->ShuffleV3List(copy);
    EXPECT_TRUE(copy.empty());
    ASSERT_EQ(shuffled.size(), original.size());
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));
    // Folds a cell into one number the set can sort. The four cells give 1, -1, 10 and -10, so no
    // two are confused.
    first_seen.insert(shuffled[0].x * 10 + shuffled[0].z);
  }
  EXPECT_EQ(first_seen.size(), original.size());
  std::vector<eng::Vec3> empty;
  EXPECT_TRUE(queue->ShuffleV3List(empty).empty());
}

TEST_F(EventQueueTest, PauseWaitsTwoTenthsOfASecond) {
  use_handler("EV_AI_end", note_and_end);
  queue->add_EV("EV_pause", false);
  queue->add_EV("EV_AI_end", false);
  frame(0.15f);
  EXPECT_EQ(queued(), (Names{"EV_pause", "EV_AI_end"}));
  // The waited time is now 0.30 s, past the 0.2 s that the first 0.15 s fell short of. The pause
  // ends and EV_AI_end follows within this frame.
  frame(0.15f);
  EXPECT_EQ(ran, (Names{"EV_AI_end"}));
  EXPECT_TRUE(queue->EVS.empty());
}

TEST_F(EventQueueTest, SoundOldStateLetsTheBatterySoundPlayAgain) {
  use_handler("EV_AI_end", note_and_end);
  queue->add_EV("EV_set_sound_old_stat", false);
  frame();
  EXPECT_TRUE(queue->EVS.empty()) << "ends without a game manager too";

  auto* game = world.create_object("game")->add_component<grimstep::G>();
  grimstep::G::GAME = game;
  game->hide_batery_sound = true;
  queue->add_EV("EV_set_sound_old_stat", false);
  // Placed behind it to show that the sound event also ends in its first frame when there is a
  // game to change.
  queue->add_EV("EV_AI_end", false);
  frame();
  EXPECT_FALSE(game->hide_batery_sound);
  EXPECT_EQ(ran, (Names{"EV_AI_end"}));
}

TEST_F(EventQueueTest, UnbuiltEventsEndAtOnce) {
  // SetUp has registered the game's handlers, so these rows run their own code in a world with
  // nothing but the queue's object. Each must end in its first frame without a hero, a level or a
  // game.
  for (auto name : {"EV_move", "EV_check_gates", "EV_boss3_end"})
    queue->add_EV(name, false);
  frame();
  EXPECT_TRUE(queue->EVS.empty());
}

TEST(EventTable, HoldsEveryNameOnceInDispatchOrder) {
  const auto& rows = event_table();
  std::set<std::string_view> names;
  for (auto& row : rows) {
    // Nothing is registered in this test, so when it runs alone the check also covers rows that no
    // subsystem has filled yet: even those need a handler that can be called.
    EXPECT_NE(row.handler, nullptr) << row.name;
    names.insert(row.name);
  }
  // The set swallows duplicates, so equal sizes prove that no name appears twice.
  EXPECT_EQ(names.size(), rows.size());
  EXPECT_EQ(rows.front().name, "EV_move");
  // These positions pin the order at a few points. A row added, removed or moved ahead of one of
  // them shifts its index and fails here.
  EXPECT_EQ(rows[34].name, "EV_load_level");
  EXPECT_EQ(rows[63].name, "EV_set_sound_old_stat");
  EXPECT_EQ(rows.back().name, "EV_level_46_start");
  EXPECT_TRUE(names.count("EV_shake_closed_dail"));
  // The lookup needs the exact spelling. The queued name ends in "dail" while its helper ends in
  // "daily", and an event queued under the longer name would block the queue like any other
  // without a row.
  EXPECT_EQ(grimstep::find_event_handler("EV_shake_closed_daily"), nullptr);
}

TEST(EventTable, SubsystemsFillEveryRow) {
  // This test runs outside the fixture, so it must save the table and put it back itself.
  const grimstep::event_rows saved = event_table();
  grimstep::register_game_events();
  // A row still holding end_pending_event would pass unnoticed in play, as its event just ends
  // without doing anything.
  for (const grimstep::event_row& row : event_table())
    EXPECT_NE(row.handler, grimstep::end_pending_event) << row.name << " ends at once";
  // A misspelt name must throw at registration, since otherwise the intended row would silently
  // keep its old handler.
  EXPECT_THROW(
      grimstep::set_event_handler(event_table(), "EV_no_such_event", grimstep::end_pending_event),
      std::invalid_argument);
  event_table() = saved;
}

}  // namespace
