#include "engine/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string home_dir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Services and some sandboxes run without HOME; the password entry still
  // names the user's home.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Opens a new file beside `path` that no other writer uses; -1 on failure.
int create_temp_beside(const std::string& path, std::string& temp_path) {
  static std::atomic<unsigned> counter{0};
  // A file left over by a crashed run may hold the same name, so a few names
  // are tried.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = path + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
    int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A rename is only durable once the folder that records it is flushed.
bool sync_dir(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::string default_data_dir(const std::string& app_name) {
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / app_name).string();
  std::string home = home_dir();
  if (home.empty()) {
    std::error_code ec;
    return (fs::temp_directory_path(ec) / app_name).string();
  }
  return (fs::path(home) / ".local" / "share" / app_name).string();
}

bool ensure_dir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool read_file(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  out = std::move(bytes);
  return true;
}

bool append_line(const std::string& path, const std::string& line) {
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  char last = '\n';
  if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
  const bool ok = write_all(fd, last == '\n' ? line : "\n" + line);
  return ::close(fd) == 0 && ok;
}

bool write_file_atomic(const std::string& path, const std::string& bytes) {
  std::string temp_path;
  int fd = create_temp_beside(path, temp_path);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) {
    fs::rename(temp_path, path, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp_path, ec);
    return false;
  }
  return sync_dir(fs::path(path).parent_path());
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::vector<std::string> list_files(const std::string& dir, const std::string& extension) {
  std::string wanted = lowercase(extension);
  if (!wanted.empty() && wanted.front() != '.') wanted.insert(wanted.begin(), '.');
  std::vector<std::string> paths;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    if (!wanted.empty() && lowercase(it->path().extension().string()) != wanted) continue;
    paths.push_back(it->path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool remove_file(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(path, ec))) return false;
  // A missing file is no error for fs::remove, which fits "nothing is left".
  fs::remove(path, ec);
  return !ec;
}

}  // namespace eng
