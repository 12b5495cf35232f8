#pragma once
// Drawing without a display: the SDL software renderer on a picture in
// memory, through the same SceneRenderer as the window. Screenshots, the
// camera's pictures taken in the game, tests and the draw benchmark use it.

#include <SDL.h>

#include <memory>
#include <string>

#include "app/front/assets.h"
#include "app/front/scene_renderer.h"
#include "app/front/sdl_ptr.h"
#include "engine/png.h"

namespace eng {
class Camera;
class World;
}  // namespace eng

namespace front {

// Makes SDL's video use the "dummy" driver when there is no display and
// no driver was chosen, so nothing ever waits for a window system.
void use_dummy_video_without_display();

class Offscreen {
 public:
  Offscreen(int width, int height, const std::string& asset_dir = default_asset_dir());
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // False when the picture or its renderer could not be made.
  bool ready() const { return scene_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws a whole frame; the world's screen takes this picture's size
  // while it draws.
  void draw(eng::World& world);
  // Draws what `camera` sees, without the UI.
  void draw_view(eng::World& world, const eng::Camera& camera);
  // Draws only the UI tree under `root`, on black.
  void draw_ui_tree(eng::World& world, const eng::Object& root);
  // The pixels drawn last.
  eng::Picture picture() const;

 private:
  template <class DrawFn>
  void with_screen_size(eng::World& world, DrawFn draw);

  int width_;
  int height_;
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<SceneRenderer> scene_;
};

// Draws one frame of the world at width x height and writes it as a PNG;
// false when it cannot be drawn or written.
bool save_screenshot(eng::World& world, const std::string& path, int width, int height);

// Lets eng::Camera::render_to draw through the front end: the camera's
// view (no UI) at the size of the picture passed in, or of the screen when
// that picture is empty.
void install_camera_render_hook();

// Lets eng::render_ui_picture draw through the front end: the element's
// rectangle as the screen shows it, scaled to the picture's size.
void install_ui_picture_hook();

}  // namespace front
