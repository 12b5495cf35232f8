#include "app/install_layout.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace {
std::string find_installed_share_dir() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // GRIMSTEP_SHARE_FROM_BINARY: the shared folder seen from the binary's
  // folder, as the install lays them out (packaging/packaging.cmake).
  const fs::path share = (binary.parent_path() / GRIMSTEP_SHARE_FROM_BINARY).lexically_normal();
  if (!fs::is_directory(share / "data", error)) return {};
  return share.string();
}
}  // namespace

const std::string& installed_share_dir() {
  static const std::string dir = find_installed_share_dir();
  return dir;
}

}  // namespace app
