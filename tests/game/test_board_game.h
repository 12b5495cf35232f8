#pragma once
// The whole game loaded with its own templates and the test boards of
// tests/data/content, for tests that play a test board headless: load it,
// walk the hero, let every turn play out, then look at the board.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"

namespace grimstep::testing {

// The move action of a letter of a walk: U, D, L, R.
inline const char* move_action(char m) {
  return m == 'U' ? "move_up" : m == 'D' ? "move_down" : m == 'L' ? "move_left" : "move_right";
}

class TestBoardGame : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;
  // Frames a level's load or a turn may take at the most.
  static constexpr int kMostFrames = 1200;

  TestBoardGame() {
    auto store = eng::KvStore::open(":memory:");
    store->set_int("start_from_first_lvl", 0);
    store->set_int("first_ask_control", 1);
    store->set_int("cutscene_lvl_1", 0);  // and has seen the comic strips
    store->set_int("cutscene_lvl_24", 0);
    store->set_int("cutscene_lvl_46", 0);
    world.set_store(std::move(store));
    app::load_game(world, GRIMSTEP_DATA_DIR, std::string(GRIMSTEP_TEST_DATA) + "/content");
    settle();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  static bool idle() {
    const G& g = *G::GAME;
    return g.prepare_level_request == 0 && g.first_end_phase == 0 && G::EV->EVS.empty();
  }
  void settle() {
    step();
    for (int i = 0; i < kMostFrames && !idle(); ++i) step();
    step(10);  // the steering takes the next press only a moment later
  }

  void load(const std::string& level, int seed = 1) {
    world.random().seed(seed);
    G::GAME->load_level(level);
    const auto loaded = [&] {
      return G::GAME->cur_level.name == level && G::GAME->cur_level.lvl && idle();
    };
    for (int i = 0; i < kMostFrames && !loaded(); ++i) step();
    ASSERT_EQ(G::GAME->cur_level.name, level);
    settle();
  }

  // One move per letter (U, D, L, R), each played out.
  void walk(const std::string& moves) {
    for (char m : moves) {
      world.input().set_action(move_action(m), true);
      step();
      world.input().set_action(move_action(m), false);
      settle();
    }
  }

  eng::World world;
};

}  // namespace grimstep::testing
