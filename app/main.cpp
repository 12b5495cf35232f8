// Grimstep: starts the world, loads the content and runs the frame loop, or
// plays a level headless from an input script and dumps the state.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/headless_play.h"
#include "app/options.h"
#include "engine/content_value.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/content_check.h"

namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;
// Without a window there is nothing to close the game, so a headless run
// without --frames stops after this many frames (one minute of play).
constexpr long kDefaultHeadlessFrames = 3600;

int run(const app::Options& options) {
  eng::World world;
  world.log().set_echo(true);
  world.app().data_dir = options.data_dir.empty() ? eng::default_data_dir("grimstep") : options.data_dir;
  app::open_store(world, world.app().data_dir);
  app::load_game(world, app::content_dir_of(options));

  const long frames = options.frames.value_or(kDefaultHeadlessFrames);
  for (long f = 0; f < frames && !world.app().quit_requested; ++f) world.step(kFixedFrameTime);
  return 0;
}

// Plays the level and writes the dump to its file, or to standard output.
int play(const app::Options& options) {
  const std::string dump = app::run_headless_play(options);
  if (options.dump_state.empty()) {
    std::cout << dump;
    return 0;
  }
  if (!eng::write_file_atomic(options.dump_state, dump)) {
    std::fprintf(stderr, "grimstep: cannot write %s\n", options.dump_state.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "grimstep: %s\n%s", error.c_str(), app::usage());
    return 2;
  }
  try {
    if (options->check_content) return grimstep::check_content(app::content_dir_of(*options), std::cout);
    if (options->plays_level()) return play(*options);
    return run(*options);
  } catch (const eng::ContentError& e) {
    std::fprintf(stderr, "grimstep: bad content: %s\n", e.what());
    return 1;
  } catch (const app::PlayError& e) {
    std::fprintf(stderr, "grimstep: %s\n", e.what());
    return 1;
  }
}
