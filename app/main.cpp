// Grimstep: starts the world, loads the content and runs the frame loop.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/content_loader.h"
#include "engine/content_value.h"
#include "engine/files.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/content_check.h"
#include "game/game_types.h"

namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;
// Without a window there is nothing to close the game, so a headless run
// without --frames stops after this many frames (one minute of play).
constexpr long kDefaultHeadlessFrames = 3600;

// Opens the player's store; the game still runs without one.
void open_store(eng::World& world, const std::string& data_dir) {
  eng::ensure_dir(data_dir);
  std::string error;
  auto store = eng::KvStore::open(data_dir + "/progress.sqlite", &error);
  if (!store) {
    std::fprintf(stderr, "grimstep: cannot open the player's data in %s: %s\n", data_dir.c_str(),
                 error.c_str());
    return;
  }
  world.set_store(std::move(store));
}

std::string content_dir_of(const app::Options& options) {
  return options.content_dir.empty() ? GRIMSTEP_DATA_DIR : options.content_dir;
}

int run(const app::Options& options) {
  eng::World world;
  world.log().set_echo(true);
  world.log().line("V " + world.app().version);
  grimstep::register_game_types(world.types());

  world.app().data_dir = options.data_dir.empty() ? eng::default_data_dir("grimstep") : options.data_dir;
  open_store(world, world.app().data_dir);

  auto content = std::make_unique<eng::ContentLibrary>(content_dir_of(options));
  content->load_templates(world);
  for (auto& root : content->build_scene("main", world)) world.adopt(std::move(root), nullptr);
  world.set_scene_source(std::move(content));

  const long frames = options.frames.value_or(kDefaultHeadlessFrames);
  for (long f = 0; f < frames && !world.app().quit_requested; ++f) world.step(kFixedFrameTime);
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
    if (options->check_content) return grimstep::check_content(content_dir_of(*options), std::cout);
    return run(*options);
  } catch (const eng::ContentError& e) {
    std::fprintf(stderr, "grimstep: bad content: %s\n", e.what());
    return 1;
  }
}
