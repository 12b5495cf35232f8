#include "app/front/window_renderer.h"

#include <cstring>
#include <string_view>

namespace front {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Whether the renderer draws through a GL that is itself a software
// rasteriser: its GL_RENDERER names Mesa's llvmpipe, softpipe or swrast.
bool on_software_gl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
  if (!name) return false;
  const std::string_view n(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}

}  // namespace

WindowRenderer::WindowRenderer(SDL_Window* window, bool vsync) : window_(window) {
  renderer_.reset(
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
  if (renderer_ && !on_software_gl(renderer_.get())) return;
  renderer_.reset();  // a window takes one renderer at a time
  // The window's surface in the display's own memory (shared with an X
  // server), not in a GL texture that would be drawn whole again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  keeps_pixels_ = renderer_ != nullptr;
}

void WindowRenderer::present(const SDL_Rect& area) {
  if (!keeps_pixels_) {
    SDL_RenderPresent(renderer_.get());
    return;
  }
  // The software renderer draws straight into the window's surface; what
  // it has queued must land there before that part is sent.
  SDL_RenderFlush(renderer_.get());
  SDL_UpdateWindowSurfaceRects(window_, &area, 1);
}

}  // namespace front
