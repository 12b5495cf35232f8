// The screen families on the game's own content: each one's component sits
// on the root of its main screen, next to that screen's group, and is
// reachable only while its world lives.

#include <gtest/gtest.h>

#include <memory>

#include "engine/object.h"
#include "game/ui/character_select.h"
#include "game/ui/hud.h"
#include "game/ui/laboratory.h"
#include "game/ui/level_shops.h"
#include "game/ui/main_menu.h"
#include "game/ui/nui_group.h"
#include "game/ui/result_screens.h"
#include "menu_world.h"

namespace grimstep {
namespace {

using testing::MenuRun;

struct Family {
  const char* screen;
  eng::Component* (*live)();
};

template <class T>
eng::Component* live() {
  return T::instance();
}

constexpr Family kFamilies[] = {
    {"main_menu", live<main_menu>},
    {"game_level", live<hud>},
    {"fin_level_screen", live<result_screens>},
    {"helppoint_shop", live<level_shops>},
    {"select_hero", live<character_select>},
    {"laboratory", live<laboratory>},
};

TEST(ScreenFamilies, EachSitsOnItsScreensRootWhileItsWorldLives) {
  {
    MenuRun run;
    for (const Family& f : kFamilies) {
      eng::Component* family = f.live();
      ASSERT_NE(family, nullptr) << f.screen;
      const eng::Object* root = family->object();
      EXPECT_EQ(root->name(), f.screen);
      EXPECT_EQ(root->parent(), run.ui().nui_groups_root.get()) << f.screen;
      EXPECT_NE(root->get_component<nui_group>(), nullptr) << f.screen;
    }
  }
  for (const Family& f : kFamilies) EXPECT_EQ(f.live(), nullptr) << f.screen;
}

TEST(ScreenFamilies, TheirCopiesAreMadeWhenTheUiManagerIsCreated) {
  MenuRun run;
  ASSERT_EQ(run.menu().level_UI.size(), 25u);
  EXPECT_EQ(run.lab().victims.size(), static_cast<size_t>(laboratory::kFigures));
  // Before any screen's own widgets: with nothing selected, the first key
  // press picks the first level button.
  EXPECT_EQ(run.world.find_all<eng::Button>().front(), run.menu().level_UI.front().BTN.get());
}

}  // namespace
}  // namespace grimstep
