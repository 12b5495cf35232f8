#pragma once
// Writes the whole asset set into a folder:
//   <dir>/sprites/<sheet>.png  every sprite sheet
//   <dir>/sounds/<clip>.wav    every sound clip
//   <dir>/icons/hicolor/<n>x<n>/apps/grimstep.png
//                              the desktop icon in each of kIconSizes, laid out
//                              as the icon theme wants it installed
//   <dir>/assets.json          the list of the sheets and clips, with tile
//                              grids and lengths
// The list is written last, so a build that stops half way leaves no list
// and runs the generator again.

#include <string>

namespace grimstep::assets {

// Text of assets.json: sheets with their tile grids and tile sizes, clips
// with their lengths and loop flags.
std::string asset_manifest();

// "icons/hicolor/<size>x<size>/apps": where the icon of that size goes.
std::string icon_folder(int size);

// Writes everything; false (with a line on stderr) when a file cannot be written.
bool write_assets(const std::string& dir);

}  // namespace grimstep::assets
