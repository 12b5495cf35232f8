// The egg nest and the closing scene, played through their events on a
// board of the real templates: the opening wakes the holes, the last egg
// ends the fight once and only while the hero lives, the finale caves in
// as many holes as it has marks for and its blasts hurt nothing; the
// closing scene's greeting with nobody left to greet, the flyer's blinking
// eye, and the way out to the main menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/object.h"
#include "game/content/lvl_66_boss3.h"
#include "game/content/lvl_66_end.h"
#include "game/core/G.h"
#include "game/objects/airdrop.h"
#include "enemy_board.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::Case;
using testing::case_name;
using testing::EnemyBoard;
using testing::kFrame;

// Tests place the hero, eggs and holes first and only then call start_fight_board, since the nest
// gathers what already stands on the board.
class EggNestTest : public EnemyBoard {
 protected:
  // Adds the nest to the level's script object on the first call and returns that same one
  // afterwards, so a test that never calls it, such as the crack test, runs without a nest.
  lvl_66_boss3& nest() {
    if (!nest_) nest_ = script->object()->add_component<lvl_66_boss3>();
    return *nest_;
  }
  obj& thing(const std::string& name, Vec3 pos) { return *game->add_obj(name, pos)->get_component<obj>(); }
  // A hole that lets slimes out once the fight opens.
  airdrop& hole(Vec3 pos) {
    airdrop& a = *game->add_obj("enedrop_hole", pos)->get_component<airdrop>();
    a.source_objs = {"mops"};
    // The hole waits for an object that nothing here destroys, so it stays shut until the opening
    // event empties this list.
    a.active_after = {fight_not_open_};
    return a;
  }
  // Everything placed starts and the nest gathers its eggs and holes.
  void start_fight_board() {
    nest();
    start_playing();
    // The wait is read from the nest's own frame count, with one frame more so that the gathering
    // itself has run. Before that the egg and hole lists can't be relied on.
    step(nest().egg_timer + 1);
  }
  size_t queued(const char* name) const {
    // Counts through the whole queue, not just its head, so an event still waiting behind others
    // is found too.
    return static_cast<size_t>(std::count_if(queue->EVS.begin(), queue->EVS.end(),
                                             [&](const events::record& r) { return r->name == name; }));
  }
  // Plays the head event until it is no longer queued, at most `seconds`.
  bool play_out(const char* name, float seconds = 12) {
    // Stops as soon as the named event is gone and leaves whatever it queued behind it, which lets
    // the finale tests look at the sleep event before it plays.
    return step_until([&] { return queued(name) == 0; }, seconds);
  }
  // Takes the egg away directly, with no damage event, and steps a frame so the removal takes
  // effect. Don't use the reference afterwards.
  void break_egg(obj& egg) {
    egg.life = 0;
    world.destroy(egg.object());
    step();
  }

  // Base classes are built before members, so `world` is ready here, and this object exists before
  // SetUp loads the templates.
  eng::Object* fight_not_open_ = world.create_object("fight_not_open");
  lvl_66_boss3* nest_ = nullptr;
};

TEST_F(EggNestTest, TheOpeningWakesEveryHoleAndGivesPlayBack) {
  add_hero({7, 0, 12});
  airdrop& west = hole({1, 0, 8});
  airdrop& east = hole({13, 0, 8});
  thing("egg", {6, 0, 6});
  start_fight_board();
  ASSERT_EQ(nest().enedrop_holes.size(), 2u);
  ASSERT_EQ(nest().eggs.size(), 1u);
  EXPECT_EQ(nest().mid_pos, Vec3(7, 0, 2)) << "ten cells south of the hero";

  queue->add_EV("EV_boss3_start", false);
  step();
  EXPECT_EQ(ui->cur_group, "") << "no screen while the camera swings over";
  ASSERT_TRUE(play_out("EV_boss3_start"));
  EXPECT_EQ(ui->cur_group, "game_level");
  for (airdrop* a : {&west, &east}) {
    EXPECT_TRUE(a->active);
    // The object the hole waited for still exists, so an empty list shows that the opening cleared
    // it.
    EXPECT_TRUE(a->active_after.empty());
    ASSERT_TRUE(a->followGO) << "each hole lets its first slime out";
    // The hole is given the template key "mops", but the object made from it is named "ene".
    EXPECT_EQ(a->followGO->get_component<obj>()->name, "ene");
  }
}

TEST_F(EggNestTest, TheLastEggKillsTheSlimesAndQueuesTheFinaleOnce) {
  add_hero({7, 0, 12});
  obj& first = thing("egg", {6, 0, 6});
  obj& last = thing("egg", {8, 0, 6});
  ene& slime = enemy("mops", {3, 0, 3});
  start_fight_board();

  break_egg(first);
  nest().check_eggs();
  EXPECT_EQ(queued("EV_boss3_end"), 0u) << "an egg is left";
  break_egg(last);
  nest().check_eggs();
  nest().check_eggs();  // the next turn's look: the finale is queued already
  EXPECT_EQ(queued("EV_boss3_end"), 1u);
  // No frame has run since check_eggs, so the slime's body still exists with its life already at
  // zero; the queued life check comes later.
  EXPECT_EQ(body(slime).life, 0);
  // Three pauses, one life check and the finale make five. The finale has to be last so that the
  // slimes are dealt with before it begins.
  ASSERT_GE(queue->EVS.size(), 5u);
  EXPECT_EQ(queue->EVS.back()->name, "EV_boss3_end");
  EXPECT_EQ(queued("EV_pause"), 3u);
  EXPECT_EQ(queued("EV_check_npc_lifes"), 1u);
}

TEST_F(EggNestTest, NothingIsDecidedBeforeTheEggsAreGathered) {
  add_hero({7, 0, 12});
  thing("egg", {6, 0, 6});
  nest();
  start_playing();
  // The frames that start_fight_board would step are left out on purpose: a list not gathered yet
  // must not pass for one whose eggs are all broken.
  nest().check_eggs();  // the level's first look at its triggers can come this early
  EXPECT_EQ(queued("EV_boss3_end"), 0u);
}

TEST_F(EggNestTest, TheLastEggBrokenWhileTheHeroIsDeadStartsNoFinale) {
  add_hero({7, 0, 12});
  obj& egg = thing("egg", {6, 0, 6});
  ene& slime = enemy("mops", {3, 0, 3});
  start_fight_board();
  hero_body().life = 0;
  break_egg(egg);
  nest().check_eggs();
  EXPECT_EQ(queued("EV_boss3_end"), 0u);
  EXPECT_EQ(body(slime).life, 1) << "the slimes live on";
}

TEST_F(EggNestTest, AnEggShowsACrackForEachLostLife) {
  obj& egg = thing("egg", {6, 0, 6});
  start_playing();
  const eng::Renderer& shell = *egg.object()->child(0)->get_component<eng::Renderer>();
  for (int lost = 1; lost <= 2; ++lost) {
    egg.substract_life(1);
    step();
    const eng::Material* m = world.materials().get(shell.material);
    ASSERT_NE(m, nullptr);
    // One lost life gives an offset of 1/3, two give 2/3. The comparison is exact, so the egg has
    // to arrive at the very same float.
    EXPECT_EQ(m->main_texture_offset.x, lost / 3.0f) << "frame " << lost;
  }
}

struct CaveInCase : Case {
  int holes;
  // The hole count less eight, but not below zero: 3 gives 0, 8 gives 0, 10 gives 2.
  size_t left;  // holes the eight marks of the finale leave standing
};

class EggNestCaveInTest : public EggNestTest, public ::testing::WithParamInterface<CaveInCase> {};

TEST_P(EggNestCaveInTest, TheFinaleCavesInAHoleAtEachMarkWhileAnyIsLeft) {
  const CaveInCase& c = GetParam();
  add_hero({7, 0, 12});
  // A Ref turns false once its hole is destroyed, so the survivors can be counted where plain
  // pointers would dangle.
  std::vector<eng::Ref<airdrop>> holes;
  for (int i = 0; i < c.holes; ++i) holes.emplace_back(&hole({1.0f + i, 0, 1}));
  start_fight_board();
  ASSERT_EQ(nest().enedrop_holes.size(), static_cast<size_t>(c.holes));

  queue->add_EV("EV_boss3_end", false);
  ASSERT_TRUE(play_out("EV_boss3_end"));
  step();
  const auto standing = std::count_if(holes.begin(), holes.end(), [](const eng::Ref<airdrop>& h) { return bool(h); });
  EXPECT_EQ(static_cast<size_t>(standing), c.left);
  // The nest's own list must agree with the holes really standing, so a caved-in hole may not
  // linger in it.
  EXPECT_EQ(nest().enedrop_holes.size(), c.left);
  ASSERT_EQ(queued("EV_start_sleeping"), 1u) << "the hero falls asleep";
  EXPECT_EQ(queue->EVS.back()->ST1, "road");
  EXPECT_FALSE(queue->EVS.back()->B) << "without sleep puffs";
  queue->EVS.clear();
}

INSTANTIATE_TEST_SUITE_P(Holes, EggNestCaveInTest,
                         ::testing::Values(CaveInCase{{"three holes all go, five marks do nothing"}, 3, 0},
                                           CaveInCase{{"eight holes, one for each mark"}, 8, 0},
                                           CaveInCase{{"of ten holes two stand"}, 10, 2}),
                         testing::case_name);

TEST_F(EggNestTest, TheFinalesRainOfBlastsHurtsNothing) {
  add_hero({7, 0, 12});
  const int lives = hero_body().life;
  std::vector<obj*> around;
  // Seven columns by three rows, 21 barrels, spread around the nest's middle, which lies at (7, 0,
  // 2) for a hero at (7, 0, 12).
  for (int x = 1; x < 14; x += 2)
    for (int z = 0; z < 6; z += 2) around.push_back(&thing("barrel", {float(x), 0, float(z)}));
  start_fight_board();
  queue->add_EV("EV_boss3_end", false);
  ASSERT_TRUE(play_out("EV_boss3_end"));
  queue->EVS.clear();
  // Without this the test would also pass if no blast went off at all.
  EXPECT_GT(emitted("bang"), 5u) << "the blasts are seen";
  for (const obj* barrel : around) EXPECT_EQ(barrel->life, 2) << "at " << barrel->Vto.x << "," << barrel->Vto.z;
  EXPECT_EQ(hero_body().life, lives);
}

TEST_F(EggNestTest, TheFinaleEndsAtOnceWithoutALivingHero) {
  add_hero({7, 0, 12});
  start_fight_board();
  hero_body().life = 0;
  queue->add_EV("EV_boss3_end", false);
  // A single frame has to be enough: the event gives up at once instead of playing its scene, and
  // queues no sleep.
  step();
  EXPECT_EQ(queued("EV_boss3_end"), 0u);
  EXPECT_EQ(queued("EV_start_sleeping"), 0u);
}

// ---- the closing scene

class ClosingSceneTest : public EggNestTest {
 protected:
  lvl_66_end& scene(const std::vector<obj*>& figures) {
    lvl_66_end* s = script->object()->add_component<lvl_66_end>();
    for (obj* f : figures) s->NPCS.emplace_back(f);
    // Copied from the level at this moment, so add_hero must come before scene().
    s->HERO = game->cur_level.heroO;
    return *s;
  }
};

TEST_F(ClosingSceneTest, TheGreetingAlarmsEveryFigureOnceAndNobodyWhenNoneIsLeft) {
  add_hero({1, 0, 3});
  std::vector<obj*> figures;
  for (int x = 4; x < 10; x += 2) figures.push_back(&thing("rescued_figure", {float(x), 0, 5}));
  lvl_66_end& s = scene(figures);
  start_playing();
  step(s.hero_timer + 1);
  ASSERT_EQ(s.NPCS2.size(), figures.size());

  queue->add_EV("EV_fingame_start", false);
  ASSERT_TRUE(play_out("EV_fingame_start", 5));
  EXPECT_EQ(emitted("blue_alarm"), figures.size());
  EXPECT_TRUE(s.NPCS.empty());
  EXPECT_TRUE(s.hearts_emit);
  EXPECT_EQ(ui->cur_group, "game_level");

  queue->add_EV("EV_fingame_start", false);  // once more, with nobody left to greet
  ASSERT_TRUE(play_out("EV_fingame_start", 5));
  // The count runs over the whole test: still three after the second greeting means that one
  // alarmed nobody, and it had to finish with an empty list.
  EXPECT_EQ(emitted("blue_alarm"), figures.size());
}

TEST_F(ClosingSceneTest, TheFlyersEyeShutsForTheLastTenthOfItsWaitThenWaitsAnew) {
  add_hero({1, 0, 3});
  lvl_66_end& s = scene({});
  eng::Object* eye = world.create_object("flyer_eye");
  s.boss2_glaz = eye;
  start_playing();
  // The timer counts down, so this stops just below 0.15, still above the 0.1 at which the eye
  // shuts as long as a frame is shorter than 0.05 seconds.
  ASSERT_TRUE(step_until([&] { return s.glaz_timer < 0.15f; }, 3));
  EXPECT_TRUE(eye->active_self()) << "open until the last tenth of a second";
  ASSERT_TRUE(step_until([&] { return s.glaz_timer < 0.09f; }, 1));
  EXPECT_FALSE(eye->active_self());
  const float shut_at = s.glaz_timer;
  // A timer that only counts down can rise only when a new wait is set, so this catches the moment
  // the eye opens again.
  ASSERT_TRUE(step_until([&] { return s.glaz_timer > shut_at; }, 1));
  EXPECT_TRUE(eye->active_self());
  // One frame of slack, because the new wait may already have counted down once when it is read.
  EXPECT_GE(s.glaz_timer, 0.5f - kFrame);
  EXPECT_LE(s.glaz_timer, 4.0f);
}

TEST_F(ClosingSceneTest, TheWayOutFadesForTwoSecondsThenShowsTheMainMenu) {
  add_hero({1, 0, 3});
  scene({});
  start_playing();
  queue->add_EV("EV_level_66_end_close", false);
  // Stops a tenth of a second short of the two-second fade; the one second allowed below then
  // covers the rest.
  step(static_cast<int>(1.9f / kFrame));
  EXPECT_NE(ui->cur_group, "main_menu") << "still fading";
  ASSERT_TRUE(play_out("EV_level_66_end_close", 1));
  EXPECT_EQ(ui->cur_group, "main_menu");
}

}  // namespace
}  // namespace grimstep
