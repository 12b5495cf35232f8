#include "app/game_setup.h"

#include <cstdio>
#include <memory>

#include "app/install_layout.h"
#include "app/scene_overlay.h"
#include "engine/content_loader.h"
#include "engine/files.h"
#include "engine/kv_store.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/game_events.h"
#include "game/game_types.h"

namespace app {

std::string content_dir_of(const Options& options) {
  if (!options.content_dir.empty()) return options.content_dir;
  if (const std::string& installed = installed_share_dir(); !installed.empty())
    return installed + "/data";
  return GRIMSTEP_DATA_DIR;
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

void load_game(eng::World& world, const std::string& content_dir, const std::string& test_content) {
  grimstep::register_game_types(world.types());
  grimstep::register_game_events();
  world.app().content_dir = content_dir;
  auto content = std::make_unique<eng::ContentLibrary>(content_dir);
  content->load_templates(world);
  for (auto& root : content->build_scene("main", world)) world.adopt(std::move(root), nullptr);
  if (test_content.empty())
    world.set_scene_source(std::move(content));
  else
    world.set_scene_source(
        std::make_unique<SceneOverlay>(std::move(content), std::make_unique<eng::ContentLibrary>(test_content)));
}

}  // namespace app
