#pragma once
// The game in a window: SDL video, sound and input around the world's
// frame loop.

#include <string>

#include "app/front/assets.h"

namespace eng {
class World;
}

namespace front {

struct WindowOptions {
  std::string title = "Grimstep";
  int width = 1280;  // window size before any resizing, in screen coordinates
  int height = 720;
  bool fullscreen = false;  // start full screen whatever the game wishes
  std::string asset_dir = default_asset_dir();
  long max_frames = 0;  // stop after this many frames; 0: when the window closes
};

// Opens the window and runs the frame loop on real time at the screen's
// frame-rate target (60 a second when the game sets none): input, one world
// step of at most the screen's longest step, sound, and the drawing, which
// is left out while the picture does not change. Returns when the window
// is closed, the game asks to quit or max_frames have run: 0, or 1 when no
// window could be opened. The window fills the screen while the game's
// screen wishes it (Screen::full_screen); F11 and Alt+Enter switch that wish.
int run_window(eng::World& world, const WindowOptions& options);

}  // namespace front
