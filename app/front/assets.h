#pragma once
// Where the generated sprite sheets and sounds are found.

#include <string>

namespace front {

// The asset folder the build generated (GRIMSTEP_ASSET_DIR); the environment
// variable GRIMSTEP_ASSETS overrides it, for installed copies of the game.
std::string default_asset_dir();

// <asset_dir>/sprites/<sheet>.png
std::string sheet_path(const std::string& asset_dir, const std::string& sheet);
// <asset_dir>/sounds/<clip>.wav
std::string sound_path(const std::string& asset_dir, const std::string& clip);

}  // namespace front
