#pragma once
// Draws one frame of the world: the camera's background, the board, every
// renderer, particle and world text from the farthest to the nearest (by
// Camera::depth), then the UI in its draw order, then the particles of
// emitters that play over the screens. The window and the
// offscreen screenshots both draw through this class, so they agree.

#include <SDL.h>

#include <string>
#include <vector>

#include "app/front/board.h"
#include "app/front/text_renderer.h"
#include "app/front/textures.h"

namespace eng {
class Camera;
class ParticleEmitter;
class Object;
class World;
struct Particle;
}  // namespace eng

namespace front {

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, const std::string& asset_dir);

  // Draws a whole frame into the renderer's target, whose size
  // world.screen() must hold: what the main camera sees, then the UI.
  void draw(eng::World& world);
  // Only what `camera` sees, without the UI (pictures taken in the game).
  void draw_view(eng::World& world, const eng::Camera& camera);
  // Only the UI tree under `root`, on black.
  void draw_ui_tree(eng::World& world, const eng::Object& root);

 private:
  // One thing of the world to draw, in depth order.
  struct Item {
    float depth = 0;  // farther first
    // Stains lie under the ground pieces (marks, aims), which lie under
    // everything standing.
    enum class Layer { Stain, Ground, Standing } layer = Layer::Standing;
    enum class Kind { Sprite, Particle, Label } kind = Kind::Sprite;
    const void* source = nullptr;  // the Renderer, ParticleEmitter or TextMesh
    size_t particle = 0;
    size_t order = 0;  // keeps equal depths in creation order
  };

  void collect(eng::World& world, const eng::Camera& camera);
  void draw_item(const Item& item, const eng::Camera& camera);
  void draw_overlay_particles(eng::World& world, const eng::Camera& camera);
  void draw_particle(const eng::ParticleEmitter& e, const eng::Particle& p, const eng::Camera& camera);
  void draw_spark(const SDL_Rect& where, eng::Color colour);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextRenderer text_;
  std::vector<Item> items_;  // kept between frames to spare allocations
};

}  // namespace front
