#pragma once
// Writes the whole asset set into a folder:
//   <dir>/sprites/<sheet>.png  every sprite sheet
//   <dir>/sounds/<clip>.wav    every sound clip
//   <dir>/assets.json          the list of both, with tile grids and lengths
// The list is written last, so a build that stops half way leaves no list
// and runs the generator again.

#include <string>

namespace grimstep::assets {

// Text of assets.json: sheets with their tile grids and tile sizes, clips
// with their lengths and loop flags.
std::string asset_manifest();

// Writes everything; false (with a line on stderr) when a file cannot be written.
bool write_assets(const std::string& dir);

}  // namespace grimstep::assets
