// Enemies that change on the board, played through whole turns from their
// real templates: hidden enemies that drop in once their list is met, the
// sucker's pounce and morph, the poison burst that turns enemies into eyes,
// and the eyes of a level without a hero.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "enemy_board.h"
#include "game/actors/ene.h"
#include "game/actors/victim.h"
#include "game/core/event_table.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::EnemyBoard;
using testing::EventTrace;

// Diagonal neighbours and the cell itself count, so this is the 3 by 3 block around b; height is
// ignored. With b at (10, 0, 10), x and z may each run from 9 to 11.
bool within_square(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.z - b.z) <= 1; }

// Reads the board through the game's own cell query, so a hidden enemy looks like an empty cell to
// enemy_on and kind_on. Tests that need a hidden enemy keep the reference they got when placing
// it.
class MorphTest : public EnemyBoard {
 protected:
  // The enemy standing on the cell, or nullptr.
  const ene* enemy_on(Vec3 cell) {
    // Two cases give nullptr: no object on the cell, and an object that is not an enemy, whose
    // is_ene is empty.
    const obj* o = game->get_obj(cell);
    return o ? o->is_ene.get() : nullptr;
  }
  // The template the object on the cell was made from ("" for none).
  std::string kind_on(Vec3 cell) {
    // This is the name of the engine object, not the obj's own name field. The grenade test
    // overwrites that field and still expects "mops" from the object.
    const obj* o = game->get_obj(cell);
    return o ? o->object()->name() : "";
  }
  // Compares addresses, so e is never dereferenced and may be null. A null e asks whether the list
  // still holds an entry whose enemy is gone.
  bool listed(const ene* e) {
    return std::any_of(game->cur_level.ENES.begin(), game->cur_level.ENES.end(),
                       [e](const eng::Ref<ene>& r) { return r.get() == e; });
  }
  obj& victim_at(Vec3 cell) { return *game->add_obj("victim", cell)->get_component<obj>(); }
};

// ---- hidden enemies

// What the hidden enemy's list holds, and whether that lets it out.
enum class Entry {
  // The enemy waits for nothing but itself, which counts as met at the first check.
  itself,
  guard_gone,
  guard_standing,
  victim_met,
  victim_waiting,
  gate_open,
  gate_shut
};

struct RevealCase : testing::Case {
  Entry entry;
  bool revealed;
};

class RevealTest : public MorphTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTest, AHiddenEnemyAppearsOnItsCellOnceEveryEntryOfItsListIsMet) {
  const RevealCase& c = GetParam();
  const Vec3 place{10, 0, 10};
  // The local Vec3 named place hides the fixture's method of the same name, hence the explicit
  // this.
  obj& guard = this->place("box", {3, 0, 3});
  obj& survivor = victim_at({3, 0, 15});
  // Both candidates stand on the board in every case, but just one goes into the list. The two
  // victim entries pick the survivor and the rest pick the guard; for Entry::itself this choice is
  // dropped below, since the enemy does not exist yet.
  eng::Object* entry = c.entry == Entry::victim_met || c.entry == Entry::victim_waiting
                           ? survivor.object()
                           : guard.object();
  // Gates are another part of the board; they answer through the question.
  const subscription gates = signals().gate_open_asked.subscribe([&](eng::Object& o, bool& open) {
    // Answers for the guard alone and leaves the flag as it came otherwise. In the gate_shut case
    // the box therefore stays an ordinary standing object that nobody reports as open.
    if (&o == guard.object() && c.entry == Entry::gate_open) open = true;
  });
  ene& e = enemy("mops", place, [&](ene& e, obj&) {
    // Own cell first: with a random landing place the check that it stands exactly on its cell
    // could not hold.
    e.fall_rnd_place = false;
    e.show_after = {c.entry == Entry::itself ? e.object() : entry};
  });
  start_playing();
  ASSERT_EQ(game->get_obj(place), nullptr) << "hidden from cell queries";
  // The condition is met after play has started, so the assertion above sees the enemy hidden in
  // every case. A destroyed guard leaves a dead reference in the list, and that counts as met.
  if (c.entry == Entry::guard_gone) world.destroy(guard.object());
  if (c.entry == Entry::victim_met) survivor.object()->get_component<victim>()->find_hero = true;

  // The second event comes after the hidden-enemy check in the turn, so the gap between the two
  // starts is the time the check held the queue.
  EventTrace trace(world, {"EV_check_hiden_ene", "EV_check_broken_places"});
  pass_turn();
  ASSERT_EQ(trace.starts.size(), 2u);
  const double waited = trace.starts[1].time - trace.starts[0].time;
  if (c.revealed) {
    EXPECT_EQ(enemy_on(place), &e) << "dropped onto its own cell";
    // An emptied list is what marks the enemy as revealed; the cell query and the visible mesh
    // must agree with it.
    EXPECT_TRUE(e.show_after.empty());
    EXPECT_TRUE(body(e).hit_meshs.front()->visible);
    EXPECT_NEAR(e.object()->position().y, 0, 1e-4) << "landed";
    EXPECT_GE(waited, 0.9) << "the drop holds the turn";
  } else {
    EXPECT_EQ(game->get_obj(place), nullptr);
    EXPECT_FALSE(body(e).hit_meshs.front()->visible);
    // Exact zero is right here: both events start at the same world time, with no frame between
    // them.
    EXPECT_EQ(waited, 0) << "nothing to show: the check ends at once";
  }
}

// Apart from the self-listing row, the rows come in pairs that use the same object and differ in
// its state, so a failure points at the condition and not at the setup.
INSTANTIATE_TEST_SUITE_P(
    Cases, RevealTest,
    ::testing::Values(RevealCase{{"listing itself"}, Entry::itself, true},
                      RevealCase{{"its guard object gone"}, Entry::guard_gone, true},
                      RevealCase{{"its guard object standing"}, Entry::guard_standing, false},
                      RevealCase{{"its victim following the hero"}, Entry::victim_met, true},
                      RevealCase{{"its victim still waiting"}, Entry::victim_waiting, false},
                      RevealCase{{"its gate open"}, Entry::gate_open, true},
                      RevealCase{{"its gate shut"}, Entry::gate_shut, false}),
    testing::case_name);

TEST_F(MorphTest, AHiddenEnemyTakesNoPartInTurnsUntilRevealed) {
  const Vec3 place{10, 0, 10};
  add_hero({10, 0, 11});
  obj& guard = this->place("box", {3, 0, 3});
  // The guard is never removed, so the list stays unmet through all the turns below.
  ene& e = enemy("mops", place, [&](ene& e, obj&) { e.show_after = {guard.object()}; });
  start_playing();
  for (int turn = 0; turn < 3; ++turn) pass_turn();
  EXPECT_EQ(cell(e), place);
  EXPECT_EQ(e.alarmed, 0) << "the hero stood next to it all along";
  EXPECT_EQ(hero_body().life, 2);
}

TEST_F(MorphTest, ACinematicEnemyHoldsTheGameWhileItDropsIn) {
  ene& e = enemy("mops", {10, 0, 10}, [](ene& e, obj&) {
    e.cinematic = true;
    e.show_after = {e.object()};
  });
  start_playing();
  // The check is queued by itself, without a whole turn around it, so the pauses counted below
  // come from the reveal.
  queue->add_EV("EV_check_hiden_ene", false);
  // Stops on the frame the cinematic mode comes on. Draining the queue instead would leave no
  // pending pauses to count.
  ASSERT_TRUE(step_until([&] { return game->cur_level.cinematic_mod; }));
  EXPECT_EQ(ui->cur_group, "cinematic");
  EXPECT_EQ(std::count_if(queue->EVS.begin(), queue->EVS.end(),
                          [](const events::record& r) { return r->name == "EV_pause"; }),
            3);
  EXPECT_TRUE(body(e).hit_meshs.front()->visible);
}

TEST_F(MorphTest, ARevealWithTheCameraSwingsToTheEnemyDropsItInAndGivesTheScreenBack) {
  add_hero({2, 0, 2});
  obj& guard = place("box", {3, 0, 3});
  ene& e = enemy("kraken", {12, 0, 12}, [&](ene& e, obj&) { e.show_after = {guard.object()}; });
  start_playing();
  std::vector<std::string> screens;
  const subscription shown =
      signals().screen_wanted.subscribe([&](const std::string& g) { screens.push_back(g); });
  // The guard still stands, so the list is not met. This call reveals the enemy regardless and
  // empties the list itself.
  queue->add_EV_show_hiden_ene_focus(&e);
  ASSERT_TRUE(queue->EVS.front()->hold_cam) << "the camera is the reveal's own";
  float nearest = 1e9f;
  ASSERT_TRUE(step_until([&] {
    // The camera leaves again before the queue empties, so its distance is sampled on every frame
    // and the smallest one kept; the final position would prove nothing.
    nearest = std::min(nearest, eng::distance(cam_root->position(), Vec3(12, 0, 12)));
    return queue->EVS.empty();
  }));
  // The empty name comes first and takes the level's screen away for the camera move; "game_level"
  // brings it back. Both the order and the absence of further requests matter.
  EXPECT_EQ(screens, (std::vector<std::string>{"", "game_level"}));
  EXPECT_LT(nearest, 1.0f) << "the camera came over to the enemy";
  EXPECT_TRUE(e.show_after.empty()) << "its list no longer holds it back";
  EXPECT_EQ(enemy_on({12, 0, 12}), &e);
  EXPECT_TRUE(body(e).hit_meshs.front()->visible);
  EXPECT_EQ(emitted("dust_floor"), 10u);
  EXPECT_NEAR(e.object()->position().y, 0, 1e-4) << "landed";
}

// Where a revealed enemy lands, by what stands around its place.
struct LandingCase : testing::Case {
  // Goes into fall_rnd_place: true picks among the free cells of the square, false tries the
  // enemy's own cell before the others.
  bool random_place;
  bool own_cell_taken;
  int neighbours_taken;  // of the eight cells around, in a fixed order
};

class LandingTest : public MorphTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ARevealedEnemyLandsOnAFreeCellOfItsSquareOrVanishes) {
  const LandingCase& c = GetParam();
  const Vec3 place{10, 0, 10};
  std::vector<Vec3> taken;
  if (c.own_cell_taken) taken.push_back(place);
  // Subtracting own_cell_taken leaves the number of neighbours walled so far. With the own cell
  // taken and 5 neighbours wanted, the list grows from 1 to 6: the three cells at x 9, then (10,
  // 0, 9) and (10, 0, 11). That leaves the three cells at x 11 free.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz)
      if ((dx != 0 || dz != 0) &&
          static_cast<int>(taken.size()) - c.own_cell_taken < c.neighbours_taken)
        taken.push_back(place + Vec3(static_cast<float>(dx), 0, static_cast<float>(dz)));
  for (const Vec3 at : taken) wall(at);
  ene& e = enemy("mops", place, [&](ene& e, obj&) {
    e.fall_rnd_place = c.random_place;
    e.show_after = {e.object()};
  });
  const eng::Object* node = e.object();
  // Tells whether the enemy still exists after the turn. The plain reference e and the node
  // pointer may be used only once this one is known to be set.
  const eng::Ref<ene> ref(&e);
  start_playing();
  pass_turn();
  // Nine is the own cell plus all eight neighbours. The branch returns early because e no longer
  // refers to a living enemy.
  if (taken.size() == 9) {
    EXPECT_FALSE(ref) << "no free cell: gone for good";
    EXPECT_FALSE(listed(ref.get()));
    return;
  }
  ASSERT_TRUE(ref);
  const Vec3 at = cell(e);
  EXPECT_TRUE(within_square(at, place));
  EXPECT_EQ(std::count(taken.begin(), taken.end(), at), 0) << "onto a free cell";
  // The board's record, the enemy's own cell and the node's position must all name the same place,
  // or the enemy would be drawn on one cell and hit on another.
  EXPECT_EQ(game->get_obj(at), &body(e));
  EXPECT_EQ(node->position(), at);
  // With a free own cell and no random choice the result is fixed; in the other cases any free
  // cell of the square will do.
  if (!c.random_place && !c.own_cell_taken) {
    EXPECT_EQ(at, place);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LandingTest,
    ::testing::Values(LandingCase{{"own cell first and free"}, false, false, 0},
                      LandingCase{{"own cell first but taken"}, false, true, 5},
                      LandingCase{{"at random"}, true, false, 4},
                      LandingCase{{"the whole square taken"}, false, true, 8}),
    testing::case_name);

// ---- the sucker

enum class Prey { victim, poisonous_victim, hero_stepping_in };

struct PounceCase : testing::Case {
  Prey prey;
};

class PounceTest : public MorphTest, public ::testing::WithParamInterface<PounceCase> {};

TEST_P(PounceTest, ASuckerJumpsOnItsTargetAndTurnsIntoItsMorph) {
  const PounceCase& c = GetParam();
  const Vec3 sucker_cell{10, 0, 10};
  const Vec3 prey_cell{9, 0, 10};  // beside it: on its cross
  // The hero starts two cells off and steps onto the cross: the sucker
  // lands where it went, not where it stood when the turn began.
  obj& prey = c.prey == Prey::hero_stepping_in ? *add_hero({8, 0, 10}).OBJ : victim_at(prey_cell);
  // Poison is set before play starts, so the sucker meets a prey that is already poisonous when it
  // jumps.
  if (c.prey == Prey::poisonous_victim) prey.eye_poison = true;
  ene& sucker = enemy("sucker", sucker_cell);
  // Sucker and prey can both be destroyed during the turn, so their fate is read through these
  // references and not through sucker or prey.
  const eng::Ref<ene> sucker_ref(&sucker);
  const eng::Ref<obj> prey_ref(&prey);
  start_playing();
  // The sucker has its target before the turn begins, so a single turn is enough for the jump and
  // the morph.
  alarm(sucker, prey);

  if (c.prey == Prey::hero_stepping_in)
    play_turn("move_right");
  else
    pass_turn();

  EXPECT_FALSE(sucker_ref) << "the sucker is gone either way";
  if (c.prey == Prey::poisonous_victim) {
    ASSERT_TRUE(prey_ref) << "spat out alive";
    EXPECT_EQ(game->get_obj(prey_cell), prey_ref.get());
    EXPECT_TRUE(game->cur_level.ENES.empty()) << "no morph";
  } else {
    EXPECT_FALSE(prey_ref) << "swallowed";
    // Holds for the hero too: move_right takes it from x 8 to x 9, which is prey_cell.
    EXPECT_EQ(kind_on(prey_cell), "sucker_spider");
    EXPECT_EQ(game->get_obj(sucker_cell), nullptr) << "the sucker left its cell";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PounceTest,
    ::testing::Values(PounceCase{{"a victim"}, Prey::victim},
                      PounceCase{{"a poisonous victim"}, Prey::poisonous_victim},
                      PounceCase{{"the hero stepping in"}, Prey::hero_stepping_in}),
    testing::case_name);

// ---- poison and eyes

TEST_F(MorphTest, ThePoweredGrenadeTurnsTheEnemiesOfItsSquareIntoEyesAndNothingElse) {
  hero& h = add_hero({2, 0, 2});
  // The square covers x 2 to 4 and z 1 to 3. The hero, the survivor, the lookalike and the hidden
  // sucker all stand inside it, so each is spared for what it is and not for its distance; the
  // mops at (15, 0, 15) is the one out of range.
  const Vec3 blast{3, 0, 2};  // the hero stands in the square
  const std::vector<Vec3> caught = {{4, 0, 3}, {4, 0, 1}, {3, 0, 3}};
  enemy("mops", caught[0]);
  enemy("spider", caught[1]);
  enemy("kraken", caught[2]);
  obj& survivor = victim_at({2, 0, 3});
  // A mops by template, but its obj carries the name of a victim-type enemy. It shows that the
  // burst spares by that name and not by the template.
  ene& lookalike =
      enemy("mops", {4, 0, 2}, [](ene&, obj& o) { o.name = std::string(kind::victim_ene); });
  obj& guard = place("box", {15, 0, 3});
  ene& hidden = enemy("sucker", {3, 0, 1}, [&](ene& e, obj&) { e.show_after = {guard.object()}; });
  ene& far = enemy("mops", {15, 0, 15});
  start_playing();
  // The slot is filled by hand with the powered modifier and then selected, since the attack uses
  // the selected item. Two pieces are given so that one being spent can be told from the slot
  // being emptied.
  h.items[1].enable = true;
  h.items[1].count = 2;
  h.items[1].modifer = "grenade_powerUP";
  h.items[1].modifer_count = 2;
  game->set_hero_item(1);

  game->start_hero_attak(blast);
  finish_queue();

  for (const Vec3 at : caught) {
    EXPECT_EQ(kind_on(at), "eye") << at.x << "," << at.z;
    EXPECT_TRUE(game->get_obj(at)->eye_poison);
  }
  // The new eyes are listed apart from ENES, and the equal count rules out an extra eye made from
  // a spared object.
  EXPECT_EQ(game->cur_level.ENES_EYE.size(), caught.size());
  EXPECT_GT(survivor.life, 0);
  EXPECT_EQ(lookalike.object()->name(), "mops");
  EXPECT_TRUE(listed(&lookalike));
  EXPECT_EQ(hidden.object()->name(), "sucker");
  EXPECT_FALSE(hidden.show_after.empty());
  EXPECT_TRUE(listed(&far));
  EXPECT_EQ(hero_body().life, 2) << "poison does no damage";
  EXPECT_EQ(h.items[1].count, 1);
}

TEST_F(MorphTest, AKilledEyeBurstsIntoPoisonThatTurnsItsNeighboursIntoEyes) {
  ene& eye = enemy("eye", {5, 0, 5});
  enemy("mops", {6, 0, 5});
  start_playing();
  // Setting life to zero kills nothing by itself; the life check queued next finds the dead eye
  // and starts the burst.
  body(eye).life = 0;
  queue->add_EV_check_npc_lifes(false);
  finish_queue();
  EXPECT_EQ(kind_on({5, 0, 5}), "");
  // The neighbour is turned, not killed, and the new eye does not burst in its turn.
  EXPECT_EQ(kind_on({6, 0, 5}), "eye");
}

// ---- a level without a hero

struct EyeCheckCase : testing::Case {
  // Eyes die in the order they were placed, so with one killed the survivor is the second.
  int eyes_killed;  // of two
  bool dont_dead_if_no_hero;
  bool lost;
};

class EyeCheckTest : public MorphTest, public ::testing::WithParamInterface<EyeCheckCase> {};

TEST_P(EyeCheckTest, WithoutAHeroThePlayerLosesWithTheLastEye) {
  const EyeCheckCase& c = GetParam();
  std::vector<ene*> eyes = {&enemy("eye", {5, 0, 5}), &enemy("eye", {12, 0, 12})};
  script->dont_dead_if_no_hero = c.dont_dead_if_no_hero;
  start_playing();
  for (int i = 0; i < c.eyes_killed; ++i) body(*eyes[i]).life = 0;
  EventTrace trace(world, {"EV_check_ENES_EYE", "EV_show_dead_screen"});
  queue->add_EV_check_npc_lifes(false);
  finish_queue();
  const std::vector<std::string> names = trace.names();
  // One check is queued for each eye that dies, so two deaths in the same life check give two, yet
  // the dead screen below may come once at most.
  EXPECT_EQ(std::count(names.begin(), names.end(), "EV_check_ENES_EYE"), c.eyes_killed);
  EXPECT_EQ(std::count(names.begin(), names.end(), "EV_show_dead_screen"), c.lost ? 1 : 0);
  if (c.eyes_killed == 1) {
    // Control passes to the surviving eye as part of the same check.
    EXPECT_EQ(script->controlable_ene.get(), &body(*eyes[1]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EyeCheckTest,
    ::testing::Values(EyeCheckCase{{"one eye left"}, 1, false, false},
                      EyeCheckCase{{"the last eye gone"}, 2, false, true},
                      EyeCheckCase{{"the last eye gone but the level allows it"}, 2, true, false}),
    testing::case_name);

TEST_F(MorphTest, WithoutAHeroThePlayerSteersTheFirstEyeThatIsNotWalledIn) {
  // Placed first, so it would be the choice if being walled in did not matter. Its four straight
  // sides are blocked and the diagonals left open, which still counts as walled in.
  ene& boxed = enemy("eye", {5, 0, 5});
  for (const Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
    wall(Vec3(5, 0, 5) + side);
  ene& free_eye = enemy("eye", {12, 0, 12});
  start_playing();
  queue->add_EV("EV_check_ENES_EYE", false);
  finish_queue();
  EXPECT_EQ(script->controlable_ene.get(), &body(free_eye));
  EXPECT_NE(script->controlable_ene.get(), &body(boxed));
}

// ---- falling asleep

struct SleepCase : testing::Case {
  const char* level;
  const char* part;
  const char* loads;
};

// Notes the level each "EV_load_level" would load instead of loading it.
class SleepTest : public MorphTest, public ::testing::WithParamInterface<SleepCase> {
 protected:
  // Swapping puts the recording handler into the event table and keeps the real one in
  // load_handler_. The table is shared by the whole process, so TearDown must swap back or later
  // tests would never load a level.
  void SetUp() override {
    MorphTest::SetUp();
    for (event_row& row : event_table())
      if (row.name == "EV_load_level") std::swap(row.handler, load_handler_);
    // The list is static and outlives each case; a name left by an earlier one would end the wait
    // in the test at once.
    loads().clear();
  }
  void TearDown() override {
    for (event_row& row : event_table())
      if (row.name == "EV_load_level") std::swap(row.handler, load_handler_);
  }
  // Static because the handler captures nothing and so cannot reach the fixture object.
  static std::vector<std::string>& loads() {
    static std::vector<std::string> names;
    return names;
  }

 private:
  // Until SetUp this member holds the recorder, from then until TearDown the real handler. The
  // recorder must still call next_EV, as a handler ends its own event and the queue would
  // otherwise stay on it.
  event_handler load_handler_ = [](events& ev) {
    loads().push_back(ev.EV->ST1);
    ev.next_EV();
  };
};

TEST_P(SleepTest, FallingAsleepDarkensTheScreenThenLoadsTheLevelPart) {
  const SleepCase& c = GetParam();
  start_playing();
  // Renamed after the start, so the board is set up as usual and just the name that the next part
  // is built from changes.
  game->cur_level.name = c.level;
  float darkest = 0;
  // Minus one means not dark yet; the first opacity above zero sets the time, and later steps of
  // the fade leave it alone.
  double dark_from = -1;
  const subscription overlay = signals().black_overlay_wanted.subscribe([&](float opacity) {
    if (opacity > 0 && dark_from < 0) dark_from = world.time().time;
    darkest = std::max(darkest, opacity);
  });
  const double start = world.time().time;
  queue->add_EV_start_sleeping(c.part, true);
  // Ends on the frame of the recorded load, so darkest holds what the overlay had reached by then.
  ASSERT_TRUE(step_until([&] { return !loads().empty(); }));
  EXPECT_EQ(loads(), std::vector<std::string>{c.loads});
  EXPECT_NEAR(dark_from - start, 1.5, 0.05) << "the screen darkens after a second and a half";
  EXPECT_FLOAT_EQ(darkest, 1) << "black when the part loads";
}

// The part replaces an existing suffix and is not added to it: "lvl_15_road" with "end" gives
// "lvl_15_end", and an empty part drops the suffix together with its underscore.
INSTANTIATE_TEST_SUITE_P(
    Cases, SleepTest,
    ::testing::Values(SleepCase{{"to a part"}, "lvl_15", "road", "lvl_15_road"},
                      SleepCase{{"from a part to another"}, "lvl_15_road", "end", "lvl_15_end"},
                      SleepCase{{"from a part to the level"}, "lvl_15_road", "", "lvl_15"}),
    testing::case_name);

}  // namespace
}  // namespace grimstep
