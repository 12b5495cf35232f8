#include "app/front/window_icon.h"

#include <SDL.h>

#include "app/front/sdl_ptr.h"
#include "engine/png.h"

namespace front {

void set_window_icon(SDL_Window* window, const std::string& asset_dir) {
  // 48 px: window managers scale it down for the title bar and up for the
  // task switcher, and this size still reads as a copter over its helipad.
  eng::Picture icon;
  if (!window || !eng::load_png(asset_dir + "/icons/hicolor/48x48/apps/grimstep.png", icon)) return;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                        icon.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (surface) SDL_SetWindowIcon(window, surface.get());
}

}  // namespace front
