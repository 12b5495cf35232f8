/*
 * Decides which names a photo may have and turns a name into its path; photo_file builds on
 * photo_folder, so both are empty together.
 */
#include "game/ui/photo_name.h"

#include <algorithm>

#include "engine/platform.h"
#include "engine/world.h"

namespace grimstep {

bool is_safe_photo_name(std::string_view name) {
  auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  };
  // all_of is true for an empty range, hence the separate test; 48 characters still pass, 49 do
  // not.
  return !name.empty() && name.size() <= kLongestPhotoName && std::all_of(name.begin(), name.end(), plain);
}

std::string photo_folder(eng::World& world) {
  const std::string& data = world.app().data_dir;
  return data.empty() ? std::string() : data + "/photos";
}

std::string photo_file(eng::World& world, const photo_name& name) {
  const std::string folder = photo_folder(world);
  return folder.empty() ? std::string() : folder + "/Grimstep " + name.value + ".png";
}

}  // namespace grimstep
