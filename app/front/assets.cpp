/*
 * Picks the asset folder and joins names into paths below it; nothing here checks that the
 * resulting file exists.
 */
#include "app/front/assets.h"

#include <cstdlib>

#include "app/install_layout.h"

#ifndef GRIMSTEP_ASSET_DIR
#define GRIMSTEP_ASSET_DIR "assets"
#endif

namespace front {

std::string default_asset_dir() {
  // A variable set to an empty string counts as unset, so the search goes on.
  if (const char* dir = std::getenv("GRIMSTEP_ASSETS"); dir && *dir) return dir;
  if (const std::string& installed = app::installed_share_dir(); !installed.empty())
    return installed + "/assets";
  return GRIMSTEP_ASSET_DIR;
}

std::string sheet_path(const std::string& asset_dir, const std::string& sheet) {
  return asset_dir + "/sprites/" + sheet + ".png";
}

std::string sound_path(const std::string& asset_dir, const std::string& clip) {
  return asset_dir + "/sounds/" + clip + ".wav";
}

}  // namespace front
