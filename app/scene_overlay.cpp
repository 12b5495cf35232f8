#include "app/scene_overlay.h"

#include <utility>

namespace app {

SceneOverlay::SceneOverlay(std::unique_ptr<eng::SceneSource> game, std::unique_ptr<eng::SceneSource> extra)
    : game_(std::move(game)), extra_(std::move(extra)) {}

bool SceneOverlay::has_scene(const std::string& name) const {
  return game_->has_scene(name) || extra_->has_scene(name);
}

std::vector<std::unique_ptr<eng::Object>> SceneOverlay::build_scene(const std::string& name, eng::World& world) {
  // The game's scene wins, so an extra board can never stand in for one.
  return (game_->has_scene(name) ? game_ : extra_)->build_scene(name, world);
}

}  // namespace app
