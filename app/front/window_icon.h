#pragma once
// The game's icon on its window (the title bar, the task switcher), from the
// same picture the desktop's menu shows.

#include <string>

struct SDL_Window;

namespace front {

// Sets the icon drawn into the asset folder; a missing icon leaves SDL's.
void set_window_icon(SDL_Window* window, const std::string& asset_dir);

}  // namespace front
