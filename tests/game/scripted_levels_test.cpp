// The scripted levels, played headless: the eye-catching level's
// pointer, ring test and power-up check on a test yard; the event that
// closes every turn; level 24's second stage held by another event; level
// 46's opening without a hero.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/object.h"
#include "game/actors/hero.h"
#include "game/actors/victim.h"
#include "game/content/catch_ene_eye_lvl.h"
#include "game/content/lvl_24.h"
#include "game/content/trigger.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/core/signal.h"
#include "game/ui/nui.h"
#include "test_board_game.h"

namespace grimstep {
namespace {

// Loads a level by name, then drives its script component or the shared event queue and checks the
// state left behind. Some tests call one script method and read the queue before any frame has
// run; others step frames until an event has played out. Both the level and the queue are reached
// through globals, so load() has to come before any helper that uses them. The parameterised
// suites derive from this fixture and add only their case data.
class SpecialLevel : public testing::TestBoardGame {
 protected:
  G& game() { return *G::GAME; }
  template <class T>
  T& script() {
    // Dereferenced without a check, so T must be the script type that the loaded level really
    // carries.
    return *game().cur_level.lvl->object()->get_component<T>();
  }
  // Names in queue order, front first. Nothing is run or removed, so a test can see what a call
  // has just queued.
  std::vector<std::string> queued() const {
    std::vector<std::string> names;
    for (const events::record& r : G::EV->EVS) names.push_back(r->name);
    return names;
  }
  // Takes a grid object off its cell onto another.
  void put(obj& o, eng::Vec3 cell) {
    // The old cell has to be cleared first, while Vto still names it; after pos2 it holds the new
    // cell.
    game().grid_remove_obj(o.Vto, &o);
    o.pos2(cell);
  }
  float pointer_opacity() {
    return world.materials().get("test_pointer")->colour(eng::Material::kTint).a;
  }
};

// ---- the eye-catching level's pointer

struct PointerCase {
  const char* what;
  eng::Vec3 first, second;  // where the two survivors stand; the eye is at 5,4
  int pointed;              // 0 none, else which survivor the pointer follows
};

class Pointer : public SpecialLevel, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(Pointer, PointsOutTheSurvivorFarthestUpAmongThoseNotBelowTheEye) {
  const PointerCase& c = GetParam();
  load("test_eye_ring");
  const std::vector<eng::Ref<victim>>& survivors = game().cur_level.VICTIMS;
  // Stops the test here on a wrong count, since both survivors are indexed below.
  ASSERT_EQ(survivors.size(), 2u);
  put(*survivors[0]->OBJ, c.first);
  put(*survivors[1]->OBJ, c.second);
  catch_ene_eye_lvl& s = script<catch_ene_eye_lvl>();
  std::vector<std::string> sounds;
  // Subscribed before show_vd, because the sound is requested during that call and no frame is
  // stepped afterwards.
  const subscription hearing = G::sound_requested.subscribe([&](const std::string& n) { sounds.push_back(n); });
  s.show_vd();
  if (c.pointed == 0) {
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(s.vic_VD.get(), nullptr);
    EXPECT_EQ(s.vd_phase, 0);
    EXPECT_EQ(pointer_opacity(), 0) << "the pointer stays hidden";
  } else {
    EXPECT_EQ(sounds, (std::vector<std::string>{"victim_find_target"}));
    // pointed counts from 1 so that 0 can mean nobody, hence the minus one.
    EXPECT_EQ(s.vic_VD.get(), survivors[c.pointed - 1]->OBJ.get());
    EXPECT_GT(s.vd_phase, 0);
    EXPECT_EQ(pointer_opacity(), 0.5f);
  }
}

// With the eye at column 5, row 4, columns 2 and 8 are both three away and rows 1 and 2 are below
// it, so nobody is pointed out. Column 9 is four away, which qualifies a survivor even on row 1.
// In the fourth case both qualify, one by column and one by row, and row 6 beats row 1. In the
// last both stand on row 1, and the tie goes to the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pointer,
    ::testing::Values(PointerCase{"both below the eye within three columns", {2, 0, 1}, {8, 0, 2}, 0},
                      PointerCase{"one four columns off", {2, 0, 1}, {9, 0, 1}, 2},
                      PointerCase{"one level with the eye", {2, 0, 1}, {2, 0, 4}, 2},
                      PointerCase{"the one farther up of two", {1, 0, 1}, {8, 0, 6}, 2},
                      PointerCase{"the first of two as far up", {1, 0, 1}, {9, 0, 1}, 1}),
    [](const ::testing::TestParamInfo<PointerCase>& i) {
      std::string name = i.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// ---- the ring around the eye

enum class Gap { none, empty, enemy, neutral };

class Ring : public SpecialLevel, public ::testing::WithParamInterface<Gap> {};

TEST_P(Ring, OnlyEightPeopleAroundTheEyeQueueTheFinale) {
  load("test_eye_ring");
  obj* rock = game().get_obj({4, 0, 3});  // the south-west neighbour
  ASSERT_TRUE(rock);
  // Each gap spoils just one of the eight cells. The enemy and neutral cases change npc in place,
  // so the cell stays occupied and only the kind of occupant can stop the finale.
  switch (GetParam()) {
    case Gap::none: break;
    case Gap::empty: game().grid_remove_obj(rock->Vto, rock); break;
    case Gap::enemy: rock->npc = -1; break;
    case Gap::neutral: rock->npc = 0; break;
  }
  catch_ene_eye_lvl& s = script<catch_ene_eye_lvl>();
  s.check_catch_eye();
  if (GetParam() == Gap::none) {
    EXPECT_TRUE(s.fin1part);
    // No frame has been stepped, so all four events are still waiting and their order can be
    // compared whole.
    EXPECT_EQ(queued(), (std::vector<std::string>{"EV_pause", "EV_all_victim_allert", "EV_pause",
                                                  "EV_lvl_eye_catch_fin1part"}));
  } else {
    EXPECT_FALSE(s.fin1part);
    EXPECT_TRUE(queued().empty());
  }
}

std::string gap_name(const ::testing::TestParamInfo<Gap>& i) {
  switch (i.param) {
    case Gap::none: return "all_eight_people";
    case Gap::empty: return "a_cell_empty";
    case Gap::enemy: return "an_enemy_in_the_ring";
    case Gap::neutral: return "a_neutral_thing_in_the_ring";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Cases, Ring, ::testing::Values(Gap::none, Gap::empty, Gap::enemy, Gap::neutral), gap_name);

TEST_F(SpecialLevel, ThePowerUpCheckMovesTheBlockOnceBeforeTheDoorHasOpened) {
  load("test_eye_ring");
  catch_ene_eye_lvl& s = script<catch_ene_eye_lvl>();
  obj& block = *s.modifer_door_blocker;
  // This first call must leave the check unspent, or the call made after the grenade is granted
  // could not move the block.
  s.add_EV_check_catch_ene_eye_lvl();
  EXPECT_FALSE(s.check_powerUP) << "no power-up held yet";
  EXPECT_EQ(block.Vto, (eng::Vec3{9, 0, 2}));

  game().cur_level.heroS->item(hero_item::grenade)->modifer_count = 1;
  s.add_EV_check_catch_ene_eye_lvl();
  EXPECT_FALSE(s.main_door_open) << "the survivors do not follow";
  EXPECT_TRUE(s.check_powerUP);
  EXPECT_EQ(block.Vto, (eng::Vec3{8, 0, 2}));
  // The block's own Vto and the grid's lookup are compared separately, so a move that updated only
  // one of them would fail.
  EXPECT_EQ(game().get_obj({8, 0, 2}), &block);
  step();
  EXPECT_FALSE(s.rezerv_powerUP) << "the spare is gone";

  // Put back on its starting cell, so that a second firing would show as a move to column 8.
  put(block, {9, 0, 2});
  s.add_EV_check_catch_ene_eye_lvl();
  EXPECT_EQ(block.Vto, (eng::Vec3{9, 0, 2})) << "the check fires once";
}

// ---- the end of every turn

TEST_F(SpecialLevel, TheLastEventOfEveryTurnRunsTheLevelsActionsOnce) {
  load("test_turn_end");
  std::vector<std::string> ran;
  // Each event once, on its first frame.
  events::record last;
  const subscription listening = events::dispatched.subscribe([&](const events::record& r) {
    // Compares the records themselves, not their names, so two different pauses in a row count as
    // two while one pause spanning many frames counts once.
    if (r != last) ran.push_back(r->name);
    last = r;
  });
  walk("RRR");
  int turn_ends = 0, pauses = 0;
  for (size_t i = 0; i < ran.size(); ++i) {
    if (ran[i] == "EV_Invoke_lvl_special") {
      ++turn_ends;
      // Guards the look at the next entry when a turn end is the last thing that ran.
      ASSERT_LT(i + 1, ran.size());
      EXPECT_EQ(ran[i + 1], "EV_pause") << "its action's pause runs right after it, in the same turn";
    }
    if (ran[i] == "EV_pause") ++pauses;
  }
  EXPECT_EQ(turn_ends, 3);
  // Three pauses for three turn ends, each directly after its own, leaves no room for a stray
  // pause elsewhere.
  EXPECT_EQ(pauses, 3);
}

// ---- level 24's second stage

TEST_F(SpecialLevel, Level24sSecondStageStandsStillWhileAnotherEventHeadsTheQueue) {
  load("lvl_24");
  lvl_24& s = script<lvl_24>();
  // The frame cap turns a stage that never starts into a failed assertion instead of an endless
  // loop.
  for (int i = 0; i < kMostFrames && s.phase2 < 1; ++i) step();
  ASSERT_GE(s.phase2, 1) << "the second stage started";
  ASSERT_EQ(G::EV->EVS.front()->name, "EV_lvl_24_phase2");
  // Goes in ahead of the stage's event, which stays queued right behind it.
  G::EV->EVS.insert(G::EV->EVS.begin(), events::new_record("EV_pause"));
  const float held = s.phase2;
  step(5);
  // Compared exactly, since even a tiny advance would mean the stage ran while held.
  EXPECT_EQ(s.phase2, held);
  for (int i = 0; i < kMostFrames && !G::EV->EVS.empty() && G::EV->EVS.front()->name == "EV_pause"; ++i) step();
  // The loop ends as soon as the pause has left the front, so one more frame gives the stage its
  // turn.
  step();
  EXPECT_GT(s.phase2, held) << "it goes on once it heads the queue again";

  for (int i = 0; i < kMostFrames && s.phase2 < 3.5f; ++i) step();
  settle();
  EXPECT_FALSE(game().cur_level.cinematic_mod);
  EXPECT_FALSE(game().cur_level.lvl->dont_dead_if_no_hero);
  EXPECT_FALSE(s.gumster) << "thrown onto the cactus bed";
  ASSERT_TRUE(game().cur_level.lvl->controlable_ene);
  EXPECT_EQ(game().cur_level.lvl->controlable_ene->Vto, (eng::Vec3{2, 0, 3})) << "the player steers the eye";
  EXPECT_EQ(G::NUI->cur_group, "game_level");
}

TEST_F(SpecialLevel, TheCutscenesEndStartsLevel24sOpening) {
  load("lvl_24");
  lvl_24& s = script<lvl_24>();
  // As if the strip's end had not started it yet.
  s.cam_set_up = false;
  s.phase1 = -0.5f;
  signals().scripted_opening_asked.emit();
  EXPECT_TRUE(s.cam_set_up);
  // The signal alone moves phase1 on by 0.01, from -0.5 to -0.49, as no frame is stepped here.
  EXPECT_FLOAT_EQ(s.phase1, -0.49f);
  EXPECT_EQ(G::NUI->cur_group, "");
}

// ---- the drain

TEST_F(SpecialLevel, TheDrainTakesOnlyTheSteeredEye) {
  load("lvl_19");
  trigger* drain = nullptr;
  // Found by its grid cell; should several triggers share that cell, the last one wins.
  for (trigger* t : world.find_all<trigger>())
    if (G::grid_pos(t->object()->position()) == eng::Vec3{11, 0, 3}) drain = t;
  ASSERT_TRUE(drain);
  obj* crate = game().get_obj({8, 0, 3});
  ASSERT_TRUE(crate);
  put(*crate, {11, 0, 3});
  drain->ene_eye_check_fin_lvl();
  EXPECT_TRUE(queued().empty()) << "a crate is not the eye";

  // Clears the crate from the drain's cell, so the second check differs from the first only in who
  // stands there.
  game().grid_remove_obj(crate->Vto, crate);
  put(*game().cur_level.lvl->controlable_ene, {11, 0, 3});
  drain->ene_eye_check_fin_lvl();
  EXPECT_EQ(queued(), (std::vector<std::string>{"EV_ene_eye_fin_lvl"}));
}

// ---- level 46's opening

TEST_F(SpecialLevel, Level46sOpeningWithoutAHeroShakesTheCameraAndShowsPlayAfterTwoAndAHalfSeconds) {
  load("lvl_19");
  // Moves the screen off "game_level", so the last check passes only if the event brings it back.
  G::NUI->show_group("");
  G::EV->add_EV_level_46_start();
  int frames = 0;
  float shake = 0;
  for (; frames < kMostFrames && !G::EV->EVS.empty(); ++frames) {
    step();
    // Keeps the peak, because the shake may have died down by the time the queue is empty.
    shake = std::max(shake, game().cam_shake);
  }
  // 2.5 seconds at 60 frames each is 150, so 148 to 152 steps pass.
  EXPECT_NEAR(frames, 2.5f * 60, 2);
  EXPECT_GT(shake, 1) << "the crash shakes the camera";
  EXPECT_EQ(G::NUI->cur_group, "game_level");
}

}  // namespace
}  // namespace grimstep
