#include "app/game_setup.h"

#include <cstdio>
#include <memory>

#include "engine/content_loader.h"
#include "engine/files.h"
#include "engine/kv_store.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/game_events.h"
#include "game/game_types.h"

namespace app {

std::string content_dir_of(const Options& options) {
  return options.content_dir.empty() ? GRIMSTEP_DATA_DIR : options.content_dir;
}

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

void load_game(eng::World& world, const std::string& content_dir) {
  grimstep::register_game_types(world.types());
  grimstep::register_game_events();
  world.app().content_dir = content_dir;
  auto content = std::make_unique<eng::ContentLibrary>(content_dir);
  content->load_templates(world);
  for (auto& root : content->build_scene("main", world)) world.adopt(std::move(root), nullptr);
  world.set_scene_source(std::move(content));
}

}  // namespace app
