#include "app/front/screenshot.h"

#include <cstdlib>

#include "engine/camera.h"
#include "engine/platform.h"
#include "engine/world.h"

namespace front {

namespace {
// The software renderer's own format: textures blit onto it the fastest.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

void use_dummy_video_without_display() {
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!display && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 0);
}

Offscreen::Offscreen(int width, int height, const std::string& asset_dir) : width_(width), height_(height) {
  use_dummy_video_without_display();
  if (width <= 0 || height <= 0) return;
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat));
  if (!surface_) return;
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) return;
  scene_ = std::make_unique<SceneRenderer>(renderer_.get(), asset_dir);
}

template <class DrawFn>
void Offscreen::with_screen_size(eng::World& world, DrawFn draw) {
  if (!ready()) return;
  eng::Screen& screen = world.screen();
  const int old_width = screen.width, old_height = screen.height;
  screen.width = width_;
  screen.height = height_;
  draw();
  SDL_RenderFlush(renderer_.get());
  screen.width = old_width;
  screen.height = old_height;
}

void Offscreen::draw(eng::World& world) {
  with_screen_size(world, [&] { scene_->draw(world); });
}

void Offscreen::draw_view(eng::World& world, const eng::Camera& camera) {
  with_screen_size(world, [&] { scene_->draw_view(world, camera); });
}

eng::Picture Offscreen::picture() const {
  eng::Picture out = eng::Picture::filled(width_, height_);
  if (!surface_) return out;
  SDL_LockSurface(surface_.get());
  SDL_ConvertPixels(width_, height_, kSurfaceFormat, surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32,
                    out.rgba.data(), width_ * 4);
  SDL_UnlockSurface(surface_.get());
  // The software renderer leaves the alpha of drawn pixels as blending made
  // it; a screenshot is opaque.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

bool save_screenshot(eng::World& world, const std::string& path, int width, int height) {
  Offscreen target(width, height);
  if (!target.ready()) return false;
  target.draw(world);
  return eng::save_png(path, target.picture());
}

void install_camera_render_hook() {
  eng::Camera::set_render_hook([](const eng::Camera& camera, eng::Picture& out) {
    const eng::Screen& screen = camera.world().screen();
    const int width = out.valid() ? out.width : screen.width;
    const int height = out.valid() ? out.height : screen.height;
    Offscreen target(width, height);
    if (!target.ready()) return false;
    target.draw_view(camera.world(), camera);
    out = target.picture();
    return true;
  });
}

}  // namespace front
