#pragma once
// The renderer a window draws with, and how a drawn frame reaches the
// screen. With a GPU, frames are drawn and presented whole. Without one
// (Mesa's software GL, as on a virtual or remote display) every frame would
// be rasterised whole on the CPU; there SDL's own software renderer draws
// into the window's surface, which keeps its pixels from frame to frame,
// so only the part of a frame that changed is drawn and sent to the display.

#include <SDL.h>

#include "app/front/sdl_ptr.h"

namespace front {

class WindowRenderer {
 public:
  // The renderer for `window`, held to the display's refresh when `vsync`
  // (a GPU's only); get() is null when none could be made.
  WindowRenderer(SDL_Window* window, bool vsync);

  SDL_Renderer* get() const { return renderer_.get(); }
  // Whether the window keeps the pixels of the last frame, so that a frame
  // may be drawn only where it changed.
  bool keeps_pixels() const { return keeps_pixels_; }
  // Shows the frame drawn; with keeps_pixels(), only its part `area` was drawn.
  void present(const SDL_Rect& area);

 private:
  SDL_Window* window_;
  RendererPtr renderer_;
  bool keeps_pixels_ = false;
};

}  // namespace front
