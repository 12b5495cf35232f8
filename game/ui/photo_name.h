#pragma once
// The name of a selfie photo: the name of its background and the heart of
// its file's name in the player's photos folder. Only content names photos,
// and a name is taken only when it is a plain file name of letters, digits,
// "_" and "-" (so never "..", a "/" or anything a path could hide), else the
// content fails to load at the name's line.

#include <string>
#include <string_view>

#include "engine/reflect.h"

namespace eng {
class World;
}

namespace grimstep {

struct photo_name {
  std::string value;
};

constexpr size_t kLongestPhotoName = 48;

bool is_safe_photo_name(std::string_view name);

// The folder of the player's photos: "photos" in the data folder; empty
// when the run keeps no data folder (a headless play without one), so no
// photo is kept.
std::string photo_folder(eng::World& world);
// The file of a photo in that folder; empty when there is no folder.
std::string photo_file(eng::World& world, const photo_name& name);

}  // namespace grimstep

namespace eng {

template <>
struct Codec<grimstep::photo_name> {
  static constexpr bool has_refs = false;
  static void read(grimstep::photo_name& out, const ContentValue& v, LoadContext& ctx) {
    Codec<std::string>::read(out.value, v, ctx);
    if (!grimstep::is_safe_photo_name(out.value))
      ctx.fail(v.line, "the photo name \"" + out.value +
                           "\" is not a plain file name (only letters, digits, '_' and '-', at most " +
                           std::to_string(grimstep::kLongestPhotoName) + ")");
  }
};

}  // namespace eng
