/*
 * Builds a display title by editing a copy of the level's name in a fixed order: capitals first,
 * so the tags match in any case, and spaces last, since the tags begin with an underscore.
 */
#include "game/ui/level_title.h"

#include <algorithm>
#include <cctype>

namespace grimstep {

namespace {

void remove_all(std::string& s, const std::string& part) {
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at))
    s.erase(at, part.size());
}

}  // namespace

std::string level_title(const std::string& level_name) {
  std::string title = level_name;
  std::transform(title.begin(), title.end(), title.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  remove_all(title, "_ROAD");
  remove_all(title, "_END");
  std::replace(title.begin(), title.end(), '_', ' ');
  return title;
}

}  // namespace grimstep
