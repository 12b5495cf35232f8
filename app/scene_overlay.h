#pragma once
// Scenes from two places: the game's own content first, then a folder of
// extra boards (the test boards of tests/data/content). Only a run that asks
// for the extra folder sees it, so a player's game never reaches those boards.

#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"

namespace app {

class SceneOverlay : public eng::SceneSource {
 public:
  SceneOverlay(std::unique_ptr<eng::SceneSource> game, std::unique_ptr<eng::SceneSource> extra);

  bool has_scene(const std::string& name) const override;
  std::vector<std::unique_ptr<eng::Object>> build_scene(const std::string& name, eng::World& world) override;

 private:
  std::unique_ptr<eng::SceneSource> game_;
  std::unique_ptr<eng::SceneSource> extra_;
};

}  // namespace app
