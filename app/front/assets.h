#pragma once
// Where the generated sprite sheets and sounds are found.

#include <string>

namespace front {

// The environment variable GRIMSTEP_ASSETS, else the assets installed beside
// the binary, else the folder the build generated (GRIMSTEP_ASSET_DIR).
std::string default_asset_dir();

// <asset_dir>/sprites/<sheet>.png
std::string sheet_path(const std::string& asset_dir, const std::string& sheet);
// <asset_dir>/sounds/<clip>.wav
std::string sound_path(const std::string& asset_dir, const std::string& clip);

}  // namespace front
