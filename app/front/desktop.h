#pragma once
// The desktop's file manager and clipboard for eng::Desktop: a folder opens
// through SDL_OpenURL with a file:// address (xdg-open on Linux, with the
// address as one argument, never through a shell), and text goes on the
// clipboard with SDL_SetClipboardText.

#include <string>

namespace front {

// The file:// address of a path (a relative one taken from the working
// folder), every byte outside the unreserved set and "/" percent-encoded.
std::string file_url(const std::string& path);

// Makes eng::open_folder and eng::copy_to_clipboard reach the desktop. The
// clipboard needs SDL's video, which the window starts.
void install_desktop();

}  // namespace front
