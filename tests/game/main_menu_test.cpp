// The main menu of the real main scene: its play button starts the first
// level.

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace grimstep {
namespace {

constexpr float kFrame = 1 / 60.f;

TEST(MainMenu, PlayButtonStartsTheFirstLevel) {
  eng::World world;
  world.set_store(eng::KvStore::open(":memory:"));
  world.store()->set_int("start_from_first_lvl", 0);  // not the very first start
  app::load_game(world, GRIMSTEP_DATA_DIR);
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  ASSERT_NE(G::NUI, nullptr);
  ASSERT_EQ(G::NUI->cur_group, "main_menu");

  // The button sits just below the middle of a 1280 by 720 screen.
  const eng::Vec2 play{640, 400};
  world.input().pointer_event(play, true);
  world.step(kFrame);
  world.input().pointer_event(play, false);
  auto playing = [] {
    const G& g = *G::GAME;
    return g.level.lvl && g.prepare_level_request == 0 && g.first_end_phase == 0 && G::EV->EVS.empty();
  };
  for (int i = 0; i < 300 && !playing(); ++i) world.step(kFrame);
  EXPECT_EQ(G::GAME->level.name, "lvl_1");
  EXPECT_EQ(G::NUI->cur_group, "game_level");
}

}  // namespace
}  // namespace grimstep
