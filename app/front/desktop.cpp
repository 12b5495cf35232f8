#include "app/front/desktop.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/desktop.h"

namespace front {

std::string file_url(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // A relative data folder (--data-dir d) would read as the host "d".
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(path, ec);
  std::string url = "file://";
  // If no absolute path can be made, the path is encoded as given. Encoding goes byte by byte: a
  // space becomes %20, and a UTF-8 "é" becomes %C3%A9.
  for (const char c : ec ? path : whole.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

void install_desktop() {
  eng::Desktop desktop;
  desktop.open_folder = [](const std::string& folder) { return SDL_OpenURL(file_url(folder).c_str()) == 0; };
  desktop.copy_text = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
  eng::set_desktop(std::move(desktop));
}

}  // namespace front
