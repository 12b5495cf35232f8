// How the game starts: the very first start goes straight into the first
// level, every later one shows the main menu (the first of them opens the
// daily button), whose level buttons are tapped like any button.

#include <gtest/gtest.h>

#include "../engine/scratch_dir.h"
#include <string>
#include <tuple>

#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/ui_rect.h"
#include "menu_world.h"

namespace grimstep {
namespace {

using eng::test_support::ScratchDir;
using testing::MenuRun;

TEST(MainMenu, TheFirstStartPlaysTheFirstLevelAndLaterStartsShowTheMenu) {
  ScratchDir dir;
  const std::string path = dir.path("store.sqlite");
  {
    MenuRun first(eng::KvStore::open(path));
    EXPECT_EQ(first.game().cur_level.name, "lvl_1");
    EXPECT_EQ(first.ui().cur_group, "cutscene");  // the first level opens with its comic strip
  }
  {
    // The first menu opens the daily button for good, and tells it.
    MenuRun later(eng::KvStore::open(path));
    EXPECT_EQ(later.ui().cur_group, "daily_unlocked");
    EXPECT_TRUE(later.pl().daily_open);
    EXPECT_EQ(later.game().cur_level.lvl.get(), nullptr);
  }
  MenuRun third(eng::KvStore::open(path));
  EXPECT_EQ(third.ui().cur_group, "main_menu");
}

TEST(MainMenu, TappingTheFirstLevelButtonPlaysIt) {
  MenuRun run;
  ASSERT_EQ(run.ui().cur_group, "main_menu");
  const eng::Vec2 at = MenuRun::button(0).object()->get_component<eng::RectTransform>()->screen_rect().center();
  run.world.input().pointer_event(at, true);
  run.step();
  run.world.input().pointer_event(at, false);
  run.settle();
  EXPECT_EQ(run.game().cur_level.name, "lvl_1");
  EXPECT_EQ(run.ui().cur_group, "game_level");
}

TEST(MainMenu, TheGameHasCharactersThatDifferOneOwnedAtTheStart) {
  MenuRun run;
  const auto& chars = run.game().CHARS;
  ASSERT_GE(chars.size(), 4u);
  int owned = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    owned += chars[i].opened ? 1 : 0;
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(chars[i].skin, chars[j].skin);
      const auto limits = [](const G::_chars& c) {
        return std::tuple(c.max_health, c.max_shotgun, c.max_grenade, c.max_jetpack);
      };
      EXPECT_NE(limits(chars[i]), limits(chars[j])) << chars[i].name << " " << chars[j].name;
    }
  }
  EXPECT_EQ(owned, 1);
  EXPECT_TRUE(chars[0].opened);
}

}  // namespace
}  // namespace grimstep
