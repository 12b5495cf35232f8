// The window's frame loop on SDL's dummy video driver: it steps the world,
// measures the screen, follows the wish for full screen and stops when the
// game asks.

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/front/window.h"
#include "engine/camera.h"
#include "engine/platform.h"
#include "engine/world.h"

namespace front {
namespace {

// Asks the game to quit once it has seen `frames` frames.
class QuitAfter : public eng::Behaviour<QuitAfter> {
 public:
  int frames = 0;
  int seen = 0;
  void on_update() override {
    if (++seen >= frames) world().app().quit_requested = true;
  }
};

// Wishes for full screen from its `frame` on, as the settings' switch does.
class WishFullScreen : public eng::Behaviour<WishFullScreen> {
 public:
  int frame = 0;
  int seen = 0;
  void on_update() override {
    if (++seen == frame) world().screen().full_screen = true;
  }
};

class WindowLoop : public ::testing::Test {
 protected:
  WindowLoop() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    world.create_object("camera")->add_component<eng::Camera>();
    options.width = 400;
    options.height = 300;
    options.asset_dir = "no_assets_here";
  }
  eng::World world;
  WindowOptions options;
};

TEST_F(WindowLoop, RunsTheAskedFramesOnTheWindowsSize) {
  options.max_frames = 3;
  ASSERT_EQ(run_window(world, options), 0);
  EXPECT_EQ(world.time().frame, 3u);
  EXPECT_EQ(world.screen().width, 400);
  EXPECT_EQ(world.screen().height, 300);
  EXPECT_GT(world.time().unscaled_time, 0);
}

TEST_F(WindowLoop, StopsWhenTheGameAsksToQuit) {
  world.create_object("quitter")->add_component<QuitAfter>()->frames = 2;
  options.max_frames = 100;
  ASSERT_EQ(run_window(world, options), 0);
  EXPECT_EQ(world.time().frame, 2u);
}

TEST_F(WindowLoop, FollowsTheGamesWishForFullScreen) {
  world.create_object("settings")->add_component<WishFullScreen>()->frame = 2;
  options.max_frames = 5;
  ASSERT_EQ(run_window(world, options), 0);
  // The dummy driver's display is larger than the 400 by 300 window.
  EXPECT_GT(world.screen().width, 400) << "the window fills the display";
  EXPECT_GT(world.screen().height, 300);
}

}  // namespace
}  // namespace front
