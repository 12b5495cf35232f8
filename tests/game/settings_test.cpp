// The settings screens on the real game: every switch toggles, shows its
// state and stores it; the comfort options on the board; the steering and
// mirror choices; the language buttons; the first start in the device's
// language and a chosen language across a restart; the player's own keys.

#include "game/ui/settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/scratch_dir.h"
#include "app/game_setup.h"
#include "app/system_language.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/obj.h"
#include "game/progress/player.h"
#include "game/ui/get_string.h"
#include "game/ui/localization.h"
#include "game/ui/nui.h"
#include "menu_world.h"

namespace grimstep {
namespace {

using eng::test_support::ScratchDir;
using testing::MenuRun;

settings& screens() { return *settings::instance(); }

bool shown(const eng::Ref<eng::Object>& mark) { return mark && mark->active_in_hierarchy(); }

int stored(MenuRun& run, const std::string& key) { return run.world.store()->get_int(key, -1); }

// The store (in memory, or the file at `path`) of a player who has played
// before: the game starts on the main menu.
std::unique_ptr<eng::KvStore> returning_player(const std::string& path = ":memory:") {
  auto store = eng::KvStore::open(path);
  store->set_int("start_from_first_lvl", 0);
  return store;
}

// A new player's first level opens with its comic strip: tapped through with
// the return key, a press each time the tap hand waits.
void tap_through_the_comic_strip(eng::World& world) {
  for (int i = 0; i < 900 && G::NUI && G::NUI->cur_group == "cutscene"; ++i) {
    world.input().key_event("return", i % 10 == 0);
    world.step(MenuRun::kFrame);
  }
  world.input().key_event("return", false);
}

// The text of the live widget that shows the text ID, "" when none does.
std::string text_of(eng::World& world, const std::string& ID) {
  for (const get_string* widget : world.find_all<get_string>())
    if (widget->ID == std::vector<std::string>{ID})
      if (const auto* text = widget->object()->get_component<eng::Text>()) return text->text;
  return "";
}

// Every text a screen of the game names, in every language table.
TEST(GameLanguage, EveryScreenTextIsInEveryLanguage) {
  MenuRun run;
  const localization& loc = *G::LOC;
  size_t checked = 0;
  for (const get_string* widget : run.world.find_all<get_string>(true))
    for (const std::string& token : widget->ID) {
      if (token.empty() || token[0] == '$' || token == "n>" || token == "s>") continue;
      ++checked;
      for (int language = 0; language < static_cast<int>(loc.all.size()); ++language)
        EXPECT_NE(loc.find_string_in_lang(token, language), "$" + token)
            << loc.all[static_cast<size_t>(language)] << " lacks " << token << " ("
            << widget->object()->name() << ")";
    }
  EXPECT_GT(checked, 100u);
}

struct SwitchCase {
  const char* name;
  void (settings::*press)();
  bool player::*flag;
  const char* key;
  eng::Ref<eng::Object> settings::_sets_screen::*on;
  eng::Ref<eng::Object> settings::_sets_screen::*off;
};

TEST(SettingsScreen, EverySwitchTogglesShowsItsStateAndStoresIt) {
  using S = settings::_sets_screen;
  const SwitchCase cases[] = {
      {"sound", &settings::switch_sound, &player::enable_sound, "enable_sound", &S::sound_on,
       &S::sound_off},
      {"music", &settings::switch_music, &player::enable_music, "enable_music", &S::music_on,
       &S::music_off},
      {"shake", &settings::switch_shake, &player::enable_shake, "enable_shake", &S::shake_on,
       &S::shake_off},
      {"motion", &settings::switch_motion, &player::reduce_motion, "reduce_motion", &S::motion_on,
       &S::motion_off},
      {"full screen", &settings::switch_full_screen, &player::full_screen, "full_screen",
       &S::full_screen_on, &S::full_screen_off},
      {"analytics", &settings::switch_analytics, &player::enable_analytics, "enable_analytics",
       &S::analytics_on, &S::analytics_off},
  };
  MenuRun run;
  run.ui().show_group("sets_screen");
  run.step();
  for (const SwitchCase& c : cases) {
    const bool before = run.pl().*c.flag;
    for (const bool expected : {!before, before}) {
      (screens().*c.press)();
      EXPECT_EQ(run.pl().*c.flag, expected) << c.name;
      EXPECT_EQ(shown(screens().sets_screen.*c.on), expected) << c.name;
      EXPECT_EQ(shown(screens().sets_screen.*c.off), !expected) << c.name;
      EXPECT_EQ(stored(run, c.key), expected ? 1 : 0) << c.name;
    }
  }
}

TEST(SettingsScreen, FullScreenSwitchedInTheWindowIsRememberedToo) {
  MenuRun run;
  screens().switch_full_screen();
  EXPECT_TRUE(run.world.screen().full_screen) << "the window is asked for full screen";
  run.world.screen().full_screen = false;  // F11 in the window
  run.step();
  EXPECT_FALSE(run.pl().full_screen);
  EXPECT_EQ(stored(run, "full_screen"), 0);
}

// On the board: a blast's shake, an object's squash and a panel's bounce,
// each seen only while the player has not asked for calm.
TEST(ComfortOptions, ShakeSquashAndBounceStayStillWhenAsked) {
  auto store = returning_player();
  store->set_int("first_ask_control", 1);
  store->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
  MenuRun run(std::move(store));
  run.game().load_level("lvl_1");
  run.settle();
  run.step(120);  // the camera has eased onto the hero
  obj& body = *run.game().cur_level.heroO;
  eng::Object& camera = *G::Cam->object();
  for (const bool calm : {false, true}) {
    run.pl().enable_shake = !calm;
    run.pl().reduce_motion = calm;
    const eng::Vec3 camera_at = camera.local_position();
    run.game().cam_shake = 1;
    body.switch_stretch = 1;
    run.ui().show_group("pause");
    run.step(3);
    const eng::Vec3 squash = body.object()->child(0)->local_scale();
    const eng::Vec3 panel =
        run.ui().nui_groups_root->find_child("pause")->find_child("pause_panel")->local_scale();
    EXPECT_EQ(camera.local_position() != camera_at, !calm) << "shaken, calm " << calm;
    EXPECT_EQ(squash != eng::Vec3(1, 1, 1), !calm) << "squashed, calm " << calm;
    EXPECT_EQ(panel.x != 1, !calm) << "bouncing, calm " << calm;
    run.ui().show_group("game_level");
    run.step(120);  // the shake and the squash have died away
  }
}

TEST(ControlsScreen, TheSchemeInUseCannotBePickedAndTheMirrorToggles) {
  MenuRun run;
  run.ui().show_group("controls");
  run.step();
  const settings::_controls& c = screens().controls;
  EXPECT_FALSE(c.swiper->interactable) << "swiping is the first scheme";
  EXPECT_TRUE(c.Dpad->interactable);

  c.Dpad->click();
  EXPECT_TRUE(run.pl().enable_dpad);
  EXPECT_TRUE(c.swiper->interactable);
  EXPECT_FALSE(c.Dpad->interactable);
  EXPECT_EQ(stored(run, "enable_dpad"), 1);

  ASSERT_FALSE(screens().screen_control.empty());
  const eng::RectTransform& item = *screens().screen_control[0];
  const float item_x = item.object()->local_position().x;
  for (const bool mirrored : {true, false}) {
    screens().flip_screen_control_pos();
    EXPECT_EQ(run.pl().flip_control, mirrored);
    EXPECT_EQ(item.anchor_min.x, mirrored ? 0 : 1) << "the item buttons change sides";
    EXPECT_EQ(item.object()->local_position().x, mirrored ? -item_x : item_x);
    EXPECT_EQ(shown(c.flip_on), mirrored);
    EXPECT_EQ(shown(c.flip_off), !mirrored);
    EXPECT_EQ(stored(run, "flip_control"), mirrored ? 1 : 0);
  }
}

TEST(ControlsScreen, MirroredTheDpadSitsOnTheRightAndStillSteers) {
  auto store = returning_player();
  store->set_int("first_ask_control", 1);
  store->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
  store->set_int("enable_dpad", 1);
  store->set_int("flip_control", 1);
  MenuRun run(std::move(store));
  run.game().load_level("lvl_1");
  run.settle();
  eng::Object* dpad =
      run.ui().nui_groups_root->find_child("game_level")->find_child("hud")->find_child("D_pad");
  ASSERT_TRUE(dpad && dpad->active_in_hierarchy());
  const eng::Rect r = dpad->get_component<eng::RectTransform>()->screen_rect();
  EXPECT_GT(r.center().x, run.world.screen().width / 2.0f) << "the d-pad changed sides";
  // lvl_1's hero starts on (1, 4) with the column below it free.
  const eng::Vec2 lower_arm{r.center().x, r.bottom() - r.height * 0.1f};
  run.world.input().pointer_event(lower_arm, true);
  run.step();
  run.world.input().pointer_event(lower_arm, false);
  run.step(3);  // the turn starts a frame or two after the press
  run.settle();
  EXPECT_EQ(run.game().cur_level.heroO->Vto, eng::Vec3(1, 0, 3));
}

TEST(ControlsScreen, IsOfferedOnceOnTheFirstMoveOfANewPlayer) {
  MenuRun run(returning_player());
  run.game().load_level("lvl_1");
  run.settle();
  tap_through_the_comic_strip(run.world);
  for (int i = 0; i < 600 && run.ui().cur_group != "controls"; ++i) run.step();
  ASSERT_EQ(run.ui().cur_group, "controls");
  EXPECT_EQ(stored(run, "first_ask_control"), 1);
  run.ui().previous_group();  // its OK button
  run.step(30);
  EXPECT_EQ(run.ui().cur_group, "game_level") << "offered once only";
}

TEST(LanguageScreen, TheLanguageInUseCannotBePickedAgain) {
  MenuRun run;
  run.ui().show_group("lang_set");
  run.step();
  const std::vector<eng::Ref<eng::Button>>& buttons = screens().select_lang_screen_langs;
  ASSERT_EQ(buttons.size(), 3u);
  const auto pickable = [&] {
    std::vector<bool> out;
    for (const auto& b : buttons) out.push_back(b->interactable);
    return out;
  };
  EXPECT_EQ(pickable(), (std::vector<bool>{false, true, true}));
  buttons[1]->click();
  EXPECT_EQ(G::LOC->selected_lang, 1);
  EXPECT_EQ(pickable(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(text_of(run.world, "sets_language"), "Sprache") << "the screen itself changes language";
}

// A player whose store holds no language yet, on a German system: the
// first main menu frame already shows the German texts.
TEST(GameLanguage, AGermanDeviceGetsTheMenuInGermanOnItsFirstFrame) {
  eng::World world;
  world.set_store(eng::KvStore::open(":memory:"));
  world.store()->set_int("start_from_first_lvl", 0);
  world.app().system_language = app::system_language({"de_DE.UTF-8"});
  app::load_game(world, GRIMSTEP_DATA_DIR);
  world.step(MenuRun::kFrame);
  ASSERT_EQ(G::NUI->cur_group, "main_menu");
  EXPECT_EQ(text_of(world, "menu_heroes"), "Helden");
  EXPECT_EQ(text_of(world, "lab_button"), "Labor");
  EXPECT_EQ(world.store()->get_int("selected_lang", -1), 1) << "the device's language is stored";
}

// The very first start goes into the first level, where a new player is
// offered the controls screen after the comic strip: in German on a German
// device.
TEST(GameLanguage, TheVeryFirstStartOffersTheControlsInTheDevicesLanguage) {
  eng::World world;
  world.set_store(eng::KvStore::open(":memory:"));
  world.app().system_language = app::system_language({"de"});
  app::load_game(world, GRIMSTEP_DATA_DIR);
  for (int i = 0; i < 60; ++i) world.step(MenuRun::kFrame);
  tap_through_the_comic_strip(world);
  for (int i = 0; i < 600 && (!G::NUI || G::NUI->cur_group != "controls"); ++i)
    world.step(MenuRun::kFrame);
  ASSERT_EQ(G::NUI->cur_group, "controls");
  EXPECT_EQ(G::GAME->cur_level.name, "lvl_1");
  EXPECT_EQ(text_of(world, "controls_title"), "So bewegst du dich");
  EXPECT_EQ(text_of(world, "controls_swipe"), "Wischen");
}

TEST(GameLanguage, SpanishChosenInTheSettingsSurvivesARestart) {
  ScratchDir dir;
  const std::string path = dir.path("progress.sqlite");
  {
    MenuRun run(returning_player(path));
    run.ui().show_group("sets_screen");
    run.ui().show_group("lang_set");
    run.step();
    screens().select_lang_screen_langs[2]->click();
    EXPECT_EQ(text_of(run.world, "sets_language"), "Idioma");
  }
  eng::World world;
  world.set_store(eng::KvStore::open(path));
  world.app().system_language = "German";  // the stored choice wins
  app::load_game(world, GRIMSTEP_DATA_DIR);
  world.step(MenuRun::kFrame);
  ASSERT_EQ(G::NUI->cur_group, "main_menu");
  EXPECT_EQ(G::LOC->selected_lang, 2);
  EXPECT_EQ(text_of(world, "menu_heroes"), "Héroes");
}

TEST(KeysScreen, ARowTakesTheNextKeyAndTheBindingSurvivesARestart) {
  ScratchDir dir;
  const std::string path = dir.path("progress.sqlite");
  {
    MenuRun run(returning_player(path));
    run.ui().show_group("keys_set");
    run.step();
    eng::InputState& in = run.world.input();
    const auto press = [&](const char* key) {
      in.key_event(key, true);
      run.step();
      in.key_event(key, false);
      run.step();
    };
    screens().select_keyboard_key("move_up");
    EXPECT_TRUE(shown(screens().wait_key_GO));
    press("up");  // the arrows keep their own meaning
    EXPECT_EQ(run.pl().bound_key("move_up"), "w");
    press("d");  // taken from "move_right"
    EXPECT_EQ(run.pl().bound_key("move_up"), "d");
    EXPECT_EQ(run.pl().bound_key("move_right"), "");
    EXPECT_FALSE(shown(screens().wait_key_GO));
    EXPECT_EQ(screens().key_rows[0].key->text, "D");
    EXPECT_EQ(in.bound_action("d"), "move_up");
    EXPECT_EQ(in.bound_action("w"), "");

    screens().select_keyboard_key("item_2");
    press("escape");
    EXPECT_EQ(run.pl().bound_key("item_2"), "") << "escape gives up";
    run.ui().show_group("keys_set");  // escape went back as well
    screens().select_keyboard_key("item_2");
    run.ui().previous_group();
    press("j");
    EXPECT_EQ(run.pl().bound_key("item_2"), "") << "leaving the screen gives up";
    run.ui().show_group("keys_set");
    screens().select_keyboard_key("item_2");
    press("k");
    EXPECT_EQ(run.world.store()->get_string("key_item_2"), "k");
  }
  eng::World world;
  world.set_store(eng::KvStore::open(path));
  app::load_game(world, GRIMSTEP_DATA_DIR);
  EXPECT_EQ(world.input().bound_action("k"), "item_2");
  EXPECT_EQ(world.input().bound_action("d"), "move_up");
}

// The front end feeds a key the player gave an item as the item's action.
TEST(KeysScreen, AnItemsOwnKeyArrivesAsItsActionAndPicksTheItem) {
  auto store = returning_player();
  store->set_int("first_ask_control", 1);
  store->set_int("cutscene_lvl_1", 0);  // and has seen the first level's comic strip
  MenuRun run(std::move(store));
  run.game().load_level("lvl_1");
  run.settle();
  ASSERT_EQ(run.game().cur_level.heroS->cur_item, 0);
  run.world.input().set_action("item_2", true);
  run.step();
  run.world.input().set_action("item_2", false);
  run.step();
  EXPECT_EQ(run.game().cur_level.heroS->cur_item, 1) << "the grenades";
}

}  // namespace
}  // namespace grimstep
