/*
 * Draws scenes into a picture in memory with SDL's software renderer and hands the pixels back as
 * an eng::Picture. A draw lends the world's screen the picture's size, runs the SceneRenderer,
 * flushes and gives the old size back; picture() then copies the finished pixels out. The two
 * hooks let engine code ask for such pictures, with a new Offscreen for each request.
 */
#include "app/front/screenshot.h"

#include <cstdlib>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/ui_picture.h"
#include "engine/ui_rect.h"
#include "engine/world.h"

namespace front {

namespace {
// The software renderer's own format: textures blit onto it the fastest.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

// A driver already chosen in SDL_VIDEODRIVER stays. SDL reads the variable when its video starts,
// so a call after that has no effect.
void use_dummy_video_without_display() {
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!display && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 0);
}

// Each step needs the one before it. A failure returns early and leaves scene_ null, which is what
// ready() tests.
Offscreen::Offscreen(int width, int height, const std::string& asset_dir) : width_(width), height_(height) {
  use_dummy_video_without_display();
  if (width <= 0 || height <= 0) return;
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat));
  if (!surface_) return;
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) return;
  scene_ = std::make_unique<SceneRenderer>(renderer_.get(), asset_dir);
}

// Whatever `draw` works out from world.screen() must fit this picture and not the window, hence
// the swap. Does nothing when the target is not ready.
template <class DrawFn>
void Offscreen::with_screen_size(eng::World& world, DrawFn draw) {
  if (!ready()) return;
  eng::Screen& screen = world.screen();
  const int old_width = screen.width, old_height = screen.height;
  screen.width = width_;
  screen.height = height_;
  draw();
  // SDL queues draw commands. Without the flush, picture(), which reads the surface directly,
  // could miss the last of them.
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

void Offscreen::draw_ui_tree(eng::World& world, const eng::Object& root) {
  with_screen_size(world, [&] { scene_->draw_ui_tree(world, root); });
}

eng::Picture Offscreen::picture() const {
  eng::Picture out = eng::Picture::filled(width_, height_);
  if (!surface_) return out;
  SDL_LockSurface(surface_.get());
  // RGBA32 means the bytes R, G, B, A in memory order on any machine, as out.rgba holds them.
  // Source rows are surface_->pitch bytes apart, while the result's rows are packed.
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
    // A valid `out` sets the size by its own; otherwise the screen does. `out` is replaced only
    // once the drawing has worked.
    const int width = out.valid() ? out.width : screen.width;
    const int height = out.valid() ? out.height : screen.height;
    Offscreen target(width, height);
    if (!target.ready()) return false;
    target.draw_view(camera.world(), camera);
    out = target.picture();
    return true;
  });
}

namespace {

// The part `from` of the picture, stretched over a picture of the given
// size (nearest pixel: photos are pixel art).
eng::Picture cut_out(const eng::Picture& picture, const eng::Rect& from, int width, int height) {
  eng::Picture out = eng::Picture::filled(width, height, {0, 0, 0, 255});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Samples at the centre of each target pixel. With from.x 100 and 50 pixels stretched to
      // 100, x = 0, 1, 2 give 100.25, 100.75, 101.25, so source columns 100, 100, 101.
      const float sx = from.x + (static_cast<float>(x) + 0.5f) * from.width / static_cast<float>(width);
      const float sy = from.y + (static_cast<float>(y) + 0.5f) * from.height / static_cast<float>(height);
      const eng::Rgba p = picture.pixel(static_cast<int>(sx), static_cast<int>(sy));
      out.set_pixel(x, y, {p.r, p.g, p.b, 255});
    }
  return out;
}

}  // namespace

void install_ui_picture_hook() {
  eng::set_ui_picture_hook([](const eng::Object& root, eng::Picture& out) {
    const auto* rt = root.get_component<eng::RectTransform>();
    if (!rt) return false;
    eng::World& world = rt->world();
    const eng::Rect rect = rt->screen_rect();
    const int width = out.valid() ? out.width : static_cast<int>(rect.width);
    const int height = out.valid() ? out.height : static_cast<int>(rect.height);
    if (width <= 0 || height <= 0 || rect.width <= 0 || rect.height <= 0) return false;
    // The tree is drawn at the full screen size because `rect` is in screen pixels; the element is
    // cut out of that and scaled afterwards.
    Offscreen target(world.screen().width, world.screen().height);
    if (!target.ready()) return false;
    target.draw_ui_tree(world, root);
    out = cut_out(target.picture(), rect, width, height);
    return true;
  });
}

}  // namespace front
