// The gamepad keys on the real game, played with the pad's own buttons: a
// row of the keys screen takes the next button, which then does its new
// action on the board, also after a restart; giving up keeps the old one;
// a button never does two actions; the face buttons, on the screen and on
// the board's attack markers, show as the pad in hand names and colours them.

#include "game/ui/gamepad_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../engine/scratch_dir.h"
#include "app/game_setup.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_events.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/input/gamepad.h"
#include "game/input/pad_keymap.h"
#include "game/ui/nui.h"
#include "tests/support/named_object.h"

namespace grimstep {
namespace {

using eng::test_support::ScratchDir;

constexpr float kFrame = 1 / 60.f;
const std::string kTestContent = std::string(GRIMSTEP_TEST_DATA) + "/content";

// One run of the game on the store at `path`, a returning player's, with a
// pad plugged in and test_stock (the shotgun and the grenades) loaded.
class PadRun {
 public:
  explicit PadRun(const std::string& path, const std::string& pad_name = "Test pad") {
    auto store = eng::KvStore::open(path);
    store->set_int("start_from_first_lvl", 0);
    store->set_int("first_ask_control", 1);
    world.set_store(std::move(store));
    app::load_game(world, GRIMSTEP_DATA_DIR, kTestContent);
    world.input().set_controllers({pad_name});
    step(90);
    G::GAME->load_level("test_stock");
    settle();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  void settle() {
    step(3);
    for (int i = 0; i < 600 && !idle(); ++i) step();
  }
  static bool idle() {
    const G& g = *G::GAME;
    return g.cur_level.heroS && g.prepare_level_request == 0 && g.first_end_phase == 0 && G::EV->EVS.empty();
  }
  // A press of the pad's button for one frame, as the front end feeds it.
  void pad(const std::string& button) {
    world.input().pad_button_event(button, true);
    step();
    world.input().pad_button_event(button, false);
    step();
  }
  void key(const char* name) {
    world.input().key_event(name, true);
    step();
    world.input().key_event(name, false);
    step();
  }
  eng::Object& named(const std::string& name) {
    eng::Object* found = eng::test_support::find_named(world.main_scene(), name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // From the board through the pause screen and the settings to the keys
  // screen, then the row of `action` chosen with the pad's A.
  void choose_row(const std::string& action) {
    pad("start");
    step(40);
    EXPECT_EQ(G::NUI->cur_group, "pause");
    select_and_confirm("pause_settings");
    select_and_confirm("sets_to_pad_keys");
    EXPECT_EQ(G::NUI->cur_group, "gamepad_set");
    select_and_confirm("gpkeys_" + action);
    step(gamepad_set::kWaitFrames);
  }
  void select_and_confirm(const std::string& button) {
    world.find_first<eng::EventSystem>()->set_selected(&named(button));
    pad("a");
    step(40);
  }
  void back_to_board() {
    for (int i = 0; i < 4 && G::NUI->cur_group != "game_level"; ++i) {
      key("escape");
      step(40);
    }
    ASSERT_EQ(G::NUI->cur_group, "game_level");
    step(5);
  }
  int item() const { return G::GAME->cur_level.heroS->cur_item; }
  gamepad& gp() { return *world.find_first<gamepad>(true); }
  std::string shown_key(const std::string& action) { return named("gpkeys_" + action + "_key").get_component<eng::Text>()->text; }

  eng::World world;
};

TEST(GamepadKeys, ARowTakesTheNextButtonWhichThenDoesItsActionInPlayAlsoAfterARestart) {
  ScratchDir dir;
  const std::string path = dir.path("progress.sqlite");
  {
    PadRun run(path);
    run.choose_row("next_item");
    EXPECT_TRUE(gamepad_set::instance()->wait_key_GO->active_self());
    EXPECT_EQ(run.shown_key("next_item"), "?");
    run.pad("y");
    EXPECT_FALSE(gamepad_set::instance()->wait_key_GO->active_self());
    EXPECT_EQ(run.shown_key("next_item"), "Y");
    EXPECT_EQ(run.shown_key("attak_up"), "RB") << "the old button went to the action that had Y";
    run.back_to_board();
    ASSERT_EQ(run.item(), 0);
    run.pad("rightshoulder");
    EXPECT_EQ(run.item(), 0) << "the old button no longer switches";
    run.pad("y");
    EXPECT_EQ(run.item(), 1);
  }
  PadRun again(path);
  ASSERT_EQ(again.item(), 0);
  again.pad("y");
  EXPECT_EQ(again.item(), 1);
  EXPECT_EQ(pad_button_of(again.gp().keymap, "attak_up"), "rightshoulder");
}

// Giving up: the pad's back button and a click stay on the screen, Escape leaves it.
TEST(GamepadKeys, GivingUpTheWaitKeepsTheOldButtonAndGivesTheMenusBack) {
  enum class GiveUp { pad_back, click, escape };
  struct Case {
    const char* how;
    GiveUp by;
    const char* then_on;
  };
  const Case cases[] = {{"back", GiveUp::pad_back, "gamepad_set"},
                        {"click", GiveUp::click, "gamepad_set"},
                        {"escape", GiveUp::escape, "sets_screen"}};
  ScratchDir dir;
  for (const Case& c : cases) {
    const std::string how = c.how;
    PadRun run(dir.path(how + ".sqlite"));
    run.choose_row("pause");
    ASSERT_FALSE(run.world.find_first<eng::EventSystem>(true)->enabled()) << "the menus wait as well";
    if (c.by == GiveUp::pad_back) run.pad("back");
    if (c.by == GiveUp::escape) run.key("escape");
    if (c.by == GiveUp::click) {
      run.world.input().pointer_event({20, 20}, true);
      run.step();
      run.world.input().pointer_event({20, 20}, false);
    }
    run.step(40);
    EXPECT_EQ(G::NUI->cur_group, c.then_on) << how;
    EXPECT_TRUE(run.world.find_first<eng::EventSystem>(true)->enabled()) << how;
    EXPECT_EQ(pad_button_of(run.gp().keymap, "pause"), "start") << how;
    EXPECT_FALSE(run.world.store()->has(pad_store_key("pause"))) << how;
    if (c.by != GiveUp::escape) {
      EXPECT_EQ(run.shown_key("pause"), "Start") << how;
    }
    run.back_to_board();
    run.pad("start");
    run.step(40);
    EXPECT_EQ(G::NUI->cur_group, "pause") << how;
  }
}

TEST(GamepadKeys, APlayStationPadShowsItsShapesInTheirColours) {
  ScratchDir dir;
  PadRun run(dir.path("progress.sqlite"), "PS5 Controller");
  G::NUI->show_group("gamepad_set");
  run.step(5);
  const eng::Text& cross = *run.named("gpkeys_attak_down_key").get_component<eng::Text>();
  EXPECT_NE(cross.text.find("✕"), std::string::npos) << cross.text;
  EXPECT_EQ(cross.colour, run.gp().color_themes[2].A);
  EXPECT_EQ(run.shown_key("prev_item"), "L1");
  const auto marker = [&] { return run.gp().A->get_component<eng::Renderer>()->sprite; };
  EXPECT_EQ(marker(), "pad_ps_a") << "the board's attack markers show the shapes too";
  run.world.input().set_controllers({});  // another pad, and the screen follows it
  run.step(70);
  run.world.input().set_controllers({"Xbox Series X Controller"});
  run.step(70);
  EXPECT_EQ(run.shown_key("attak_down"), "A");
  EXPECT_EQ(run.shown_key("prev_item"), "LB");
  EXPECT_EQ(marker(), "pad_a");
}

// The map as a table: every change leaves each action on a button of its own.
TEST(PadKeymap, AButtonNeverDoesTwoActions) {
  struct Case {
    const char* action;
    const char* button;
    bool taken;
    const char* other_action;  // and the button it has afterwards
    const char* other_button;
  };
  const Case cases[] = {
      {"attak_down", "lefttrigger", true, "attak_down", "lefttrigger"},  // a free button
      {"attak_down", "b", true, "attak_right", "a"},                     // swapped
      {"move_up", "dpup", true, "move_up", "dpup"},                      // its own again
      {"pause", "back", false, "pause", "start"},                        // the level's restart
      {"pause", "guide", false, "pause", "start"},
      {"jump", "a", false, "attak_down", "a"},
  };
  for (const Case& c : cases) {
    pad_keymap map = default_pad_keymap();
    EXPECT_EQ(bind_pad_button(map, c.action, c.button), c.taken) << c.action << " " << c.button;
    EXPECT_EQ(pad_button_of(map, c.other_action), c.other_button) << c.action << " " << c.button;
    EXPECT_TRUE(pad_keymap_valid(map)) << c.action << " " << c.button;
  }
  pad_keymap doubled = default_pad_keymap();
  doubled[0].button = doubled[1].button;
  EXPECT_FALSE(pad_keymap_valid(doubled));
}

// A store whose map gives one button two actions gives way to the default.
TEST(PadKeymap, AStoredMapThatIsNotWholeIsNotTaken) {
  ScratchDir dir;
  const std::string path = dir.path("progress.sqlite");
  {
    auto store = eng::KvStore::open(path);
    store->set_string(pad_store_key("move_up"), "a");
  }
  PadRun run(path);
  EXPECT_EQ(pad_button_of(run.gp().keymap, "move_up"), "dpup");
  EXPECT_EQ(pad_button_of(run.gp().keymap, "attak_down"), "a");
}

}  // namespace
}  // namespace grimstep
