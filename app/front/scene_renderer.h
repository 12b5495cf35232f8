#pragma once
// Draws one frame of the world: the camera's background, the board, every
// renderer, particle and world text from the farthest to the nearest (by
// Camera::depth), then the UI in its draw order, then the particles of
// emitters that play over the screens. The window and the
// offscreen screenshots both draw through this class, so they agree.
//
// A frame is recorded into a draw list first; the window draws it only when
// its picture differs from the last one it showed.

#include <SDL.h>

#include <string>
#include <vector>

#include "app/front/board.h"
#include "app/front/draw_list.h"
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
  // world.screen() must hold: what the main camera sees, the UI, then the
  // overlay particles.
  void draw(eng::World& world);
  // The same, only where the frame's picture differs from the last one this
  // renderer drew (all of it after forget_shown_picture); returns the part
  // drawn, empty (zero width) when nothing changed. A target that keeps its
  // pixels from frame to frame (`keeps_pixels`: a software window surface)
  // is drawn only in that part, another one whole.
  SDL_Rect draw_changes(eng::World& world, bool keeps_pixels);
  // The target lost the last picture drawn (a window uncovered or resized).
  void forget_shown_picture() { shown_valid_ = false; }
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

  // Records the whole frame into frame_.
  void record(eng::World& world);
  void record_view(eng::World& world, const eng::Camera& camera);
  void collect(eng::World& world, const eng::Camera& camera);
  void draw_item(const Item& item, const eng::Camera& camera);
  void draw_overlay_particles(eng::World& world, const eng::Camera& camera);
  void draw_particle(const eng::ParticleEmitter& e, const eng::Particle& p, const eng::Camera& camera);
  void draw_spark(const SDL_Rect& where, eng::Color colour);
  // Plays frame_, clipped to `area` unless it is empty, and keeps it as the
  // picture shown.
  void show_frame(const SDL_Rect& area = {});
  void end_frame();

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextRenderer text_;
  // Both kept between frames to spare allocations.
  std::vector<Item> items_;
  DrawList frame_;   // the frame being recorded
  DrawList shown_;   // the last frame drawn
  bool shown_valid_ = false;
};

}  // namespace front
