#include "engine/player_store.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

namespace fs = std::filesystem;

// SQLite's side files belong to the file they sit beside and move with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm"};
// A second damage within the same second gets a numbered name.
constexpr int kMaxSameSecondNames = 100;

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Moves the file and its side files to a free damaged name; empty when the
// file cannot be moved.
std::string move_aside(const std::string& path, const DateTime& now) {
  const std::string base = damaged_store_name(path, now);
  std::string target = base;
  for (int n = 2; exists(target) && n <= kMaxSameSecondNames; ++n)
    target = base + "-" + std::to_string(n);
  if (exists(target)) return "";
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return "";
  for (const char* side : kSideFiles)
    if (exists(path + side)) fs::rename(path + side, target + side, ec);
  return target;
}

}  // namespace

std::string damaged_store_name(const std::string& path, const DateTime& now) {
  char date[40];
  std::snprintf(date, sizeof date, ".damaged-%04d-%02d-%02d_%02d-%02d-%02d", now.year, now.month,
                now.day, now.hour, now.minute, now.second);
  return path + date;
}

PlayerStoreOpening open_player_store(const std::string& path, const DateTime& now) {
  using Outcome = PlayerStoreOpening::Outcome;
  PlayerStoreOpening opening;
  KvStore::OpenFault fault = KvStore::OpenFault::none;
  opening.store = KvStore::open(path, &opening.reason, &fault);
  if (opening.store) return opening;

  if (fault == KvStore::OpenFault::damaged) {
    opening.moved_to = move_aside(path, now);
    if (opening.moved_to.empty()) {
      opening.outcome = Outcome::unavailable;
      opening.reason += "; it cannot be moved aside";
      return opening;
    }
    std::string error;
    opening.store = KvStore::open(path, &error);
    opening.outcome = opening.store ? Outcome::replaced_damaged : Outcome::unavailable;
    if (!opening.store) opening.reason += "; a new store cannot be made: " + error;
    return opening;
  }
  if (fault == KvStore::OpenFault::not_writable) {
    opening.outcome = Outcome::read_only;
    if (!exists(path)) return opening;  // nothing to read yet
    std::string error;
    opening.store = KvStore::open_read_only(path, &error);
    // Perhaps damaged as well; it cannot be moved aside where nothing may be
    // written, so it stays as it is for a later start.
    if (!opening.store) {
      opening.outcome = Outcome::unavailable;
      opening.reason += "; reading it fails too: " + error;
    }
    return opening;
  }
  opening.outcome = Outcome::unavailable;
  return opening;
}

}  // namespace eng
