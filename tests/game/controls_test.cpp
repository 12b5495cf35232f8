// Every way to play, on the real main scene with a level loaded: a drag on
// the board steers like a finger on the touch stick, the d-pad when the
// player chose it, the desktop's Escape and R, and a game controller: its
// connection, items, attack markers and menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_setup.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_events.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/input/gamepad.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"
#include "tests/support/named_object.h"

namespace grimstep {
namespace {

constexpr float kFrame = 1 / 60.f;
const std::string kTestContent = std::string(GRIMSTEP_TEST_DATA) + "/content";

class ControlsTest : public ::testing::Test {
 protected:
  // lvl_1's hero starts on (1, 4) with the column below it free.
  void play(const std::string& level = "lvl_1", bool dpad = false) {
    world.set_store(eng::KvStore::open(":memory:"));
    world.store()->set_int("start_from_first_lvl", 0);
    world.store()->set_int("daily_open", 1);
    world.store()->set_int("daily_ability_info_open", 1);
    world.store()->set_int("first_ask_control", 1);  // a returning player: no controls offer
    world.store()->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
    world.store()->set_int("enable_dpad", dpad ? 1 : 0);
    app::load_game(world, GRIMSTEP_DATA_DIR, kTestContent);
    step(30);
    G::GAME->load_level(level);
    for (int i = 0; i < 400 && !idle(); ++i) step();
    ASSERT_TRUE(idle());
    ASSERT_EQ(ui().cur_group, "game_level");
  }

  static bool idle() {
    const G& g = *G::GAME;
    return g.cur_level.lvl && g.cur_level.heroS && g.prepare_level_request == 0 && g.first_end_phase == 0 &&
           G::EV->EVS.empty();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // Plays until the queue is empty again; hero control reads the steering
  // of a frame in the next one, so the turn starts a frame or two late.
  void settle() {
    step(3);
    for (int i = 0; i < 400 && !idle(); ++i) step();
  }
  static nui& ui() { return *G::NUI; }
  static eng::Vec3 hero_cell() { return G::GAME->cur_level.heroO->Vfrom; }
  gamepad& pad() { return *world.find_first<gamepad>(true); }
  // A thing of the main scene by its name, however deep.
  eng::Object& named(const std::string& name) {
    eng::Object* found = eng::test_support::find_named(world.main_scene(), name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // A press of the action for one frame, as the front end feeds a pad button.
  void press(const char* action) {
    world.input().set_action(action, true);
    step();
    world.input().set_action(action, false);
    step();
  }
  void key(const char* name) {
    world.input().key_event(name, true);
    step();
    world.input().key_event(name, false);
    step();
  }
  void connect(bool on) {
    world.input().set_controllers(on ? std::vector<std::string>{"Test pad"} : std::vector<std::string>{});
    step(static_cast<int>(gamepad::kPollPeriod / kFrame) + 2);
  }

  eng::World world;
};

TEST_F(ControlsTest, AMouseDragOnTheBoardBringsTheStickAndWalksTheHeroOnce) {
  play();
  eng::Object& origin = named("stick_origin");
  const eng::Image& knob = *named("stick_knob").get_component<eng::Image>();
  const eng::Vec3 rest = origin.local_position();
  const float faint = knob.colour.a;
  const eng::Vec2 from{400, 300};
  world.input().pointer_event(from, true);
  step();
  EXPECT_GT(knob.colour.a, faint);  // faint at rest, plain while held
  const eng::Vec2 centre = origin.get_component<eng::RectTransform>()->screen_rect().center();
  EXPECT_NEAR(centre.x, from.x, 1);  // the stick came to the pointer
  EXPECT_NEAR(centre.y, from.y, 1);
  for (float y = 300; y <= 380; y += 20) {
    world.input().set_pointer_position({400, y});
    step();
  }
  world.input().pointer_event({400, 380}, false);
  settle();
  EXPECT_EQ(hero_cell(), eng::Vec3(1, 0, 3));
  EXPECT_EQ(origin.local_position(), rest);  // and went back to its place
  EXPECT_FLOAT_EQ(knob.colour.a, faint);
}

TEST_F(ControlsTest, APressOnTheLowerArmOfTheChosenDpadWalksTheHeroDown) {
  play("lvl_1", true);
  ASSERT_FALSE(named("swiper").active_self());
  eng::Object& dpad = named("D_pad");
  ASSERT_TRUE(dpad.active_in_hierarchy());
  const eng::Rect r = dpad.get_component<eng::RectTransform>()->screen_rect();
  const eng::Vec2 lower_arm{r.center().x, r.bottom() - r.height * 0.1f};
  world.input().pointer_event(lower_arm, true);
  step();
  world.input().pointer_event(lower_arm, false);
  settle();
  EXPECT_EQ(hero_cell(), eng::Vec3(1, 0, 3));
}

TEST_F(ControlsTest, EscapeAndRAreTheDesktopsKeys) {
  play();
  struct Case {
    const char* shown;
    const char* key;
    const char* then;
  };
  const Case cases[] = {
      {"game_level", "escape", "pause"},     {"pause", "escape", "game_level"},
      {"main_menu", "escape", "exit_game"},  {"exit_game", "escape", "main_menu"},
      {"select_hero", "escape", "main_menu"}, {"game_level", "r", "restart_level"},
      {"restart_level", "escape", "game_level"}, {"fin_level_screen", "escape", "fin_level_screen"},
  };
  for (const Case& c : cases) {
    if (std::string(c.shown) != ui().cur_group) ui().show_group(c.shown);
    step();
    key(c.key);
    EXPECT_EQ(ui().cur_group, c.then) << c.key << " on " << c.shown;
  }
}

TEST_F(ControlsTest, ThePadsBackButtonAsksToRestartAndYesStartsTheLevelAgain) {
  play();
  press("move_down");
  settle();
  ASSERT_EQ(hero_cell(), eng::Vec3(1, 0, 3));
  press("restart");
  ASSERT_EQ(ui().cur_group, "restart_level");
  const auto loads = [&] {
    const auto& lines = world.log().lines();
    return std::count(lines.begin(), lines.end(), "LoadLevelAdditive lvl_1");
  };
  const auto before = loads();
  named("restart_yes").get_component<eng::Button>()->click();
  for (int i = 0; i < 400 && loads() == before; ++i) step();
  step(5);
  for (int i = 0; i < 400 && !idle(); ++i) step();
  EXPECT_EQ(loads(), before + 1);
  EXPECT_EQ(hero_cell(), eng::Vec3(1, 0, 4));
  EXPECT_EQ(ui().cur_group, "game_level");
}

TEST_F(ControlsTest, LeavingTheForegroundAsTheWindowsCloseButtonDoesSavesEverything) {
  play();
  const int stored = world.store()->get_int("total");
  G::PL->coins = G::cod(G::decod(G::PL->coins) + 7);
  EXPECT_EQ(world.store()->get_int("total"), stored);
  world.set_focus(false);
  EXPECT_NE(world.store()->get_int("total"), stored);
  EXPECT_EQ(world.store()->get_int("enable_dpad", -1), 0);
}

TEST_F(ControlsTest, AControllerIsSeenWithinASecondAndRememberedOnce) {
  play();
  EXPECT_FALSE(pad().GPconnected);
  EXPECT_FALSE(named("gp_badge").active_self());
  EXPECT_FALSE(world.store()->has("gamepad"));
  connect(true);
  EXPECT_TRUE(pad().GPconnected);
  EXPECT_EQ(pad().GPname, "Test pad");
  EXPECT_TRUE(named("gp_badge").active_self());
  EXPECT_EQ(world.store()->get_int("gamepad", -1), 0);
  connect(false);
  EXPECT_FALSE(pad().GPconnected);
  EXPECT_EQ(pad().MGPname, "");
  EXPECT_FALSE(named("gp_badge").active_self());
}

TEST_F(ControlsTest, ForTwoFramesAfterTheFingerHidesThePadsButtonsAreIgnored) {
  play("test_stock");
  connect(true);
  ui().show_group("pause");
  step(3);
  ASSERT_TRUE(named("gp_finger").active_self());
  ui().show_group("game_level");  // the board has no pad navigation: the finger goes
  step();
  ASSERT_FALSE(named("gp_finger").active_self());
  hero& h = *G::GAME->cur_level.heroS;
  ASSERT_EQ(h.cur_item, 0);
  press("next_item");
  EXPECT_EQ(h.cur_item, 0);
  press("next_item");
  EXPECT_EQ(h.cur_item, 1);
}

TEST_F(ControlsTest, TheShouldersStepThroughTheUsableItemsOnly) {
  play("test_stock");  // the shotgun and the grenades, no jetpack
  hero& h = *G::GAME->cur_level.heroS;
  ASSERT_EQ(h.cur_item, 0);
  press("next_item");
  EXPECT_EQ(h.cur_item, 1);
  press("next_item");  // the jetpack is skipped
  EXPECT_EQ(h.cur_item, 0);
  press("prev_item");
  EXPECT_EQ(h.cur_item, 1);
}

TEST_F(ControlsTest, WithAPadEachTargetGetsTheMarkerOfItsDirectionAndItsButtonFires) {
  play("test_pad_targets");
  ASSERT_TRUE(pad().Y && pad().B && pad().A && pad().X);
  EXPECT_FALSE(pad().B->active_self());  // no pad, no markers
  connect(true);  // the targets found already show at once
  const eng::Vec3 hero_at = hero_cell();
  const eng::Vec3 right = hero_at + eng::Vec3{2, 0, 0};
  const eng::Vec3 up = hero_at + eng::Vec3{0, 0, 2};
  EXPECT_TRUE(pad().B->active_self());
  EXPECT_TRUE(pad().Y->active_self());
  EXPECT_FALSE(pad().A->active_self());
  EXPECT_FALSE(pad().X->active_self());
  EXPECT_EQ(G::GAME->get_obj(pad().B->position())->Vfrom, right);
  EXPECT_EQ(G::GAME->get_obj(pad().Y->position())->Vfrom, up);

  press("attak_down");  // no marker: nothing happens
  EXPECT_TRUE(G::EV->EVS.empty());
  const int shells = G::GAME->cur_level.heroS->items[0].count;
  press("attak_right");
  EXPECT_FALSE(pad().B->active_self());  // the turn took the markers away
  settle();
  EXPECT_EQ(G::GAME->cur_level.heroS->items[0].count, shells - 1);
  const obj* shot = G::GAME->get_obj(right);
  EXPECT_TRUE(!shot || shot->life < 1);
}

TEST_F(ControlsTest, InAMenuThePadMovesTheSelectionTheFingerFollowsAndCancelGoesBack) {
  play();
  connect(true);
  G::GAME->goto_main_menu();
  for (int i = 0; i < 200 && ui().cur_group != "main_menu"; ++i) step();
  ASSERT_EQ(ui().cur_group, "main_menu");
  step(3);
  auto* navigation = world.find_first<eng::EventSystem>();
  ASSERT_NE(navigation->selected(), nullptr);
  eng::Object& finger = named("gp_finger");
  EXPECT_TRUE(finger.active_self());
  const eng::Object* first = navigation->selected();
  // The menu's own start: its first usable start button, the furthest level open.
  const auto& starts = ui().cur_group_S->GP_start_from_button;
  const auto usable = std::find_if(starts.begin(), starts.end(), [](const auto& b) { return b && b->can_click(); });
  ASSERT_NE(usable, starts.end());
  EXPECT_EQ(first, (*usable)->object());
  world.input().set_axis("UIHorizontal", 1);
  step(30);
  world.input().set_axis("UIHorizontal", 0);
  step();
  EXPECT_NE(navigation->selected(), first);  // one step for the held stick
  const eng::Rect button = navigation->selected()->get_component<eng::RectTransform>()->screen_rect();
  const eng::Rect pointer = finger.get_component<eng::RectTransform>()->screen_rect();
  EXPECT_NEAR(pointer.center().x, button.center().x, 2);
  EXPECT_LT(pointer.center().y, button.top());  // above it, pointing down

  ui().show_group("select_hero");
  step(40);
  press("UICancel");
  step();
  EXPECT_EQ(ui().cur_group, "main_menu");
}

}  // namespace
}  // namespace grimstep
