#pragma once
// What a desktop offers beyond the window: showing a folder in the system's
// file manager and putting text on the clipboard. The front end installs
// them; without one (headless runs, tests) nothing opens and both report
// failure.

#include <functional>
#include <string>

namespace eng {

struct Desktop {
  std::function<bool(const std::string& folder)> open_folder;
  std::function<bool(const std::string& text)> copy_text;
};

// False when there is no desktop or it refused.
bool open_folder(const std::string& folder);
bool copy_to_clipboard(const std::string& text);
void set_desktop(Desktop desktop);

}  // namespace eng
