// A level looks the same however the player gets into it: on the very first
// start, which goes straight into the first level, and after the main menu,
// whose own theme has recoloured the board's shared materials.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/kv_store.h"
#include "engine/material.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"

namespace grimstep {
namespace {

constexpr float kFrame = 1 / 60.f;
// The materials the floor, walls and background are drawn with.
const char* const kBoardMaterials[] = {"wall_top", "wall_bottom", "wall_C01", "back", "grid", "shadow"};

struct Look {
  std::vector<eng::Color> tints;
  std::vector<eng::Color> colours;
};

// The board's materials once lvl_1 is being played, on a first start or after the menu.
Look look_of_lvl_1(bool first_start) {
  eng::World world;
  world.set_store(eng::KvStore::open(":memory:"));
  if (!first_start) world.store()->set_int("start_from_first_lvl", 0);
  app::load_game(world, GRIMSTEP_DATA_DIR);
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  if (!first_start) G::GAME->load_level("lvl_1");
  for (int i = 0; i < 400 && !(G::GAME->cur_level.heroS && G::EV->EVS.empty()); ++i) world.step(kFrame);
  EXPECT_EQ(G::GAME->cur_level.name, "lvl_1");
  Look look;
  for (const char* name : kBoardMaterials) {
    const eng::Material* m = world.materials().get(name);
    EXPECT_NE(m, nullptr) << name;
    look.tints.push_back(m ? m->colour(eng::Material::kTint) : eng::Color{});
    look.colours.push_back(m ? m->colour(eng::Material::kColour) : eng::Color{});
  }
  return look;
}

TEST(LevelTheme, ALevelLooksTheSameOnAFirstStartAndAfterTheMainMenu) {
  const Look first = look_of_lvl_1(true);
  const Look after_menu = look_of_lvl_1(false);
  for (size_t i = 0; i < std::size(kBoardMaterials); ++i) {
    EXPECT_EQ(first.tints[i], after_menu.tints[i]) << kBoardMaterials[i];
    EXPECT_EQ(first.colours[i], after_menu.colours[i]) << kBoardMaterials[i];
  }
}

}  // namespace
}  // namespace grimstep
