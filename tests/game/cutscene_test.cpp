// The comic strips and the tutorial on the real main scene: a strip is
// played through by taps the first time and passed over on the next start,
// its end starts the level's opening (level 1's, 24's and 46's), a seen
// strip can be skipped, and the hints name the control of the way the
// player plays.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/game_setup.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/content/cutscene.h"
#include "game/content/lvl_24.h"
#include "game/content/trigger.h"
#include "game/content/tutor.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/kinds.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/ui/hud.h"
#include "game/ui/nui.h"

namespace grimstep {
namespace {

constexpr float kFrame = 1 / 60.f;
constexpr const char* kStrip = "cutscene_lvl_1";

class CutsceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.set_store(eng::KvStore::open(":memory:"));
    world.store()->set_int("start_from_first_lvl", 0);
    world.store()->set_int("first_ask_control", 1);  // no controls offer
    app::load_game(world, GRIMSTEP_DATA_DIR);
    step(30);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  template <class Done>
  bool step_until(Done done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) step();
    return done();
  }
  static nui& ui() { return *G::NUI; }
  static cutscene* strip() { return ui().cutscene.cur_cutscene.get(); }
  static bool queued(const std::string& name) { return G::EV->EV_exist(name); }

  void start_level() {
    G::GAME->load_level("lvl_1");
    ASSERT_TRUE(step_until([] { return G::GAME->cur_level.name == "lvl_1" && G::GAME->prepare_level_request == 0 &&
                                        (ui().cur_group == "cutscene" || queued("EV_level_01_start")); }));
  }
  void press_return() {
    world.input().key_event("return", true);
    step();
    world.input().key_event("return", false);
    step();
  }
  // Loads `name` afresh and waits until its strip shows or its opening has begun.
  template <class Opened>
  void start_level_anew(const std::string& name, Opened opened) {
    const eng::Ref<level> before = G::GAME->cur_level.lvl;
    G::GAME->load_level(name);
    ASSERT_TRUE(step_until([&] {
      return !before && G::GAME->cur_level.lvl && G::GAME->cur_level.name == name &&
             G::GAME->prepare_level_request == 0 && (ui().cur_group == "cutscene" || opened());
    }));
  }
  // Waits for the tap hand, then taps.
  void tap_on() {
    ASSERT_TRUE(step_until([] { return ui().cutscene.hend->active_self(); }));
    press_return();
  }
  static bool shown(const eng::Ref<eng::Object>& o) { return o && o->active_in_hierarchy(); }

  eng::World world;
};

TEST_F(CutsceneTest, TheFirstShowingIsTappedThroughItsEndStartsTheOpeningAndTheNextStartPassesItOver) {
  start_level();
  ASSERT_EQ(ui().cur_group, "cutscene");
  ASSERT_NE(strip(), nullptr);
  ASSERT_EQ(strip()->scenes.size(), 3u);
  // A tap while the first panel still plays does nothing: not seen yet, no skip.
  press_return();
  EXPECT_EQ(strip()->cur_scene, 0);
  EXPECT_FALSE(shown(ui().cutscene.back_button));
  for (int panel = 1; panel <= 2; ++panel) {
    tap_on();
    EXPECT_EQ(strip()->cur_scene, panel);
  }
  tap_on();
  EXPECT_EQ(world.store()->get_int(kStrip, -1), 0) << "the seen marker is stored";
  EXPECT_TRUE(queued("EV_level_01_start"));
  ASSERT_TRUE(step_until([] { return G::EV->EVS.empty(); }));
  EXPECT_EQ(ui().cur_group, "game_level");
  EXPECT_TRUE(shown(hud::instance()->tutor_move)) << "the opening ends on the move hint";

  // The next start of the level passes the strip over.
  start_level();
  EXPECT_NE(ui().cur_group, "cutscene");
  EXPECT_TRUE(queued("EV_level_01_start"));
}

TEST_F(CutsceneTest, TheTapHandFadesInWithinATenthOfASecondOnceAPanelHasPlayed) {
  start_level();
  ASSERT_TRUE(step_until([] { return ui().cutscene.hend->active_self(); }));
  const eng::Image& hand = *ui().cutscene.hend_im;
  EXPECT_LT(hand.colour.a, 1);
  step(6);
  EXPECT_FLOAT_EQ(hand.colour.a, 1);
}

TEST_F(CutsceneTest, ASeenStripIsPassedOverOnTheNextStartStraightIntoTheOpening) {
  world.store()->set_int(kStrip, 0);
  start_level();
  EXPECT_NE(ui().cur_group, "cutscene");
  EXPECT_TRUE(queued("EV_level_01_start"));
  ASSERT_TRUE(step_until([] { return G::EV->EVS.empty(); }));
  EXPECT_EQ(ui().cur_group, "game_level");
}

TEST_F(CutsceneTest, ASeenStripShownAgainOffersItsSkipButtonAtATapAndTheSkipStartsTheOpening) {
  world.store()->set_int(kStrip, 0);
  start_level();
  ASSERT_TRUE(step_until([] { return G::EV->EVS.empty(); }));
  ui().show_group("cutscene");
  step(3);
  ASSERT_EQ(strip()->cur_scene, 0);
  EXPECT_FALSE(shown(ui().cutscene.back_button));
  press_return();
  ASSERT_TRUE(shown(ui().cutscene.back_button));
  const eng::Vec2 at = ui().cutscene.back_button->get_component<eng::RectTransform>()->screen_rect().center();
  world.input().pointer_event(at, true);
  step();
  world.input().pointer_event(at, false);
  step();
  EXPECT_TRUE(queued("EV_level_01_start"));
}

// The move hint names the player's own keys on a keyboard and the swipe on
// a touch screen, and goes once the first turn plays.
TEST_F(CutsceneTest, TheMoveHintNamesTheControlOfTheWayThePlayerPlays) {
  world.store()->set_int(kStrip, 0);
  start_level();
  ASSERT_TRUE(step_until([] { return G::EV->EVS.empty(); }));
  hud& screen = *hud::instance();
  ASSERT_TRUE(shown(screen.tutor_move));
  const tutor& hint = *screen.tutor_move->get_component<tutor>();
  press_return();
  step();
  EXPECT_EQ(hint.caption->text, "Reach the copter pad! Walk with the arrow keys or W A S D");
  world.input().touch_event(1, {900, 500}, eng::TouchPhase::Began);
  step();
  world.input().touch_event(1, {900, 500}, eng::TouchPhase::Ended);
  step(2);
  EXPECT_EQ(hint.caption->text, "Swipe to walk. Reach the copter pad!");
  world.input().set_action("move_down", true);
  step();
  world.input().set_action("move_down", false);
  step(3);
  EXPECT_FALSE(shown(screen.tutor_move)) << "the first turn ends the lesson";
}

// The letterbox of a revealed enemy: its end clears the mode within half a
// second, fades the bars away and brings the board screen back.
TEST_F(CutsceneTest, TheEndOfACinematicLeavesTheModeFadesTheBarsAndShowsTheBoard) {
  world.store()->set_int(kStrip, 0);
  start_level();
  ASSERT_TRUE(step_until([] { return G::EV->EVS.empty(); }));
  G::GAME->cur_level.cinematic_mod = true;
  ui().show_group("cinematic");
  step(30);
  hud& screen = *hud::instance();
  ASSERT_GT(screen.cinematic_planes_float, 0.5f);
  G::EV->add_EV_end_cinematic(nullptr);
  ASSERT_TRUE(step_until([] { return G::EV->EVS.size() == 1; }, 120)) << "the turns the mode started run first";
  step(20);
  EXPECT_TRUE(G::GAME->cur_level.cinematic_mod) << "not before the mode's end";
  step(20);
  EXPECT_FALSE(G::GAME->cur_level.cinematic_mod);
  ASSERT_TRUE(step_until([] { return G::EV->EVS.empty(); }, 120));
  EXPECT_EQ(ui().cur_group, "game_level");
  EXPECT_FLOAT_EQ(screen.cinematic_planes_float, 0);
  for (const auto& bar : screen.cinematic_planes) EXPECT_FLOAT_EQ(bar->colour.a, 0);
}

// The item hint a trigger points at the grenade's button: it stands on the
// button and goes once the player has chosen the grenade.
TEST_F(CutsceneTest, TheItemHintPointsAtTheGrenadesButtonUntilTheGrenadeIsChosen) {
  world.store()->set_int(kStrip, 0);
  start_level();
  ASSERT_TRUE(step_until([] { return G::EV->EVS.empty(); }));
  hud& screen = *hud::instance();
  ASSERT_FALSE(shown(screen.tutor_item));
  world.create_object("grenade_cell")->add_component<trigger>()->enable_tutor_grenade();
  step(3);
  ASSERT_TRUE(shown(screen.tutor_item));
  const tutor& hint = *screen.tutor_item->get_component<tutor>();
  const eng::Rect button = screen.it_grenade->object()->get_component<eng::RectTransform>()->screen_rect();
  const eng::Rect hand = hint.root->get_component<eng::RectTransform>()->screen_rect();
  EXPECT_NEAR(hand.center().x, button.center().x, 1);
  EXPECT_NEAR(hand.center().y, button.center().y, 1);
  // The button sits by the window's right edge; its caption stays inside.
  const eng::Rect caption = hint.caption->object()->parent()->get_component<eng::RectTransform>()->screen_rect();
  EXPECT_GE(caption.x, 0);
  EXPECT_LE(caption.x + caption.width, static_cast<float>(world.screen().width) + 0.5f);
  G::GAME->cur_level.heroS->add_item_count(hero_item::grenade, 1);
  G::GAME->select_hero_item_if_no_ev("grenade");
  step(2);
  EXPECT_FALSE(shown(screen.tutor_item)) << "the grenade is chosen";
}

// The daily's corridor is where holding a direction pays: its first step
// offers the run tutorial, once.
TEST_F(CutsceneTest, TheDailysFirstStepOffersTheRunTutorial) {
  G::GAME->load_level("daily");
  ASSERT_TRUE(step_until([] {
    return G::GAME->cur_level.name == "daily" && G::GAME->prepare_level_request == 0 && G::EV->EVS.empty() &&
           ui().cur_group == "game_level";
  }));
  step(60);  // the hero lands
  world.input().set_action("move_up", true);
  step();
  world.input().set_action("move_up", false);
  EXPECT_TRUE(step_until([] { return ui().cur_group == "__tutor_run"; }));
}

// The run tutorial is offered by a trigger; its OK button comes after the
// demonstration, which marks it seen, and it is never offered again.
TEST_F(CutsceneTest, TheRunTutorialMarksItselfSeenAndIsOfferedOnce) {
  world.store()->set_int(kStrip, 0);
  start_level();
  ASSERT_TRUE(step_until([] { return G::EV->EVS.empty(); }));
  const auto offer = [&] {
    world.create_object("run_cell")->add_component<trigger>()->show_tutor_run();
    step(2);
  };
  offer();
  ASSERT_EQ(ui().cur_group, kTutorRun);
  eng::Object* ok = nullptr;
  for (const run_tutor_trigger* screen : world.find_all<run_tutor_trigger>()) ok = screen->backBTN.get();
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->active_self());
  EXPECT_FALSE(world.store()->has(kTutorRun));
  step(130);
  EXPECT_TRUE(ok->active_self());
  EXPECT_TRUE(world.store()->has(kTutorRun));
  ui().previous_group();
  step(10);
  EXPECT_EQ(ui().cur_group, "game_level");
  offer();
  EXPECT_EQ(ui().cur_group, "game_level") << "offered once only";
}

// Levels 24 and 46 open with strips of their own, whose ends start the
// levels' scripted openings.
struct OpeningCase {
  const char* level;
  const char* strip;
  bool (*opened)();  // the level's scripted opening has begun
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.level; }

bool gumster_opening_begun() {
  const level* script = G::GAME->cur_level.lvl.get();
  const lvl_24* s = script ? script->object()->get_component<lvl_24>() : nullptr;
  return s && s->cam_set_up && s->phase1 > -0.5f;
}

// The landing has begun with the hero high above its cell.
bool landing_begun() {
  const obj* hero = G::GAME->cur_level.heroO.get();
  return G::EV->EV_exist("EV_level_46_start") && hero && hero->object()->position().y > hero->Vto.y + 4;
}

class LevelOpening : public CutsceneTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(LevelOpening, TheStripsEndStartsTheOpeningAndTheNextStartPassesTheSeenStripOver) {
  const OpeningCase& c = GetParam();
  start_level_anew(c.level, c.opened);
  ASSERT_EQ(ui().cur_group, "cutscene");
  ASSERT_NE(strip(), nullptr);
  EXPECT_EQ(strip()->object()->name(), c.strip);
  ASSERT_EQ(strip()->scenes.size(), 3u);
  EXPECT_FALSE(c.opened()) << "the opening waits for the strip";
  for (int panel = 0; panel < 3; ++panel) tap_on();
  EXPECT_EQ(world.store()->get_int(c.strip, -1), 0) << "the seen marker is stored";
  EXPECT_TRUE(c.opened());

  start_level_anew(c.level, c.opened);
  EXPECT_NE(ui().cur_group, "cutscene");
  EXPECT_TRUE(c.opened()) << "the seen strip is passed over straight into the opening";
}

INSTANTIATE_TEST_SUITE_P(Strips, LevelOpening,
                         ::testing::Values(OpeningCase{"lvl_24", "cutscene_lvl_24", gumster_opening_begun},
                                           OpeningCase{"lvl_46", "cutscene_lvl_46", landing_begun}),
                         [](const auto& info) { return std::string(info.param.level); });

// A scripted scene hands play back with the move hint, worded for the
// level's own goal where the level has one: the steered eye of level 24
// after the gumster's leap, the walk out of the closing scene's square.
struct GoalCase {
  const char* level;
  const char* caption;  // on keys, as the hint first shows
};

void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.level; }

class MoveHintGoal : public CutsceneTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(MoveHintGoal, TheSceneEndsOnTheMoveHintThatNamesTheLevelsGoal) {
  world.store()->set_int("cutscene_lvl_24", 0);
  start_level_anew(GetParam().level, [] { return true; });
  hud& screen = *hud::instance();
  ASSERT_TRUE(step_until([&] { return shown(screen.tutor_move); }, 1200));
  EXPECT_EQ(ui().cur_group, "game_level");
  EXPECT_EQ(screen.tutor_move->get_component<tutor>()->caption->text, GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MoveHintGoal,
    ::testing::Values(GoalCase{"lvl_24", "Bring the eye to the drain! Steer with the arrow keys or W A S D"},
                      GoalCase{"lvl_66_end", "The way out is in the east! Walk with the arrow keys or W A S D"}),
    [](const auto& info) { return std::string(info.param.level); });

}  // namespace
}  // namespace grimstep
