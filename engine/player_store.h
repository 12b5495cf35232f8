#pragma once
// Opening the player's store so that a bad file never costs the player more
// than it has to: a damaged file is moved aside under a name with the date
// (never deleted, so that it can still be looked at or mended) and a new
// store takes its place; a file or folder that refuses writes is still read.

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/kv_store.h"

namespace eng {

struct PlayerStoreOpening {
  enum class Outcome {
    opened,            // as it was
    replaced_damaged,  // the damaged file is at moved_to, the store is new
    read_only,         // what could be read is there, nothing will be saved
    unavailable,       // no store: the game runs without one
  };
  std::unique_ptr<KvStore> store;  // nullptr when unavailable (or read-only with nothing to read)
  Outcome outcome = Outcome::opened;
  std::string moved_to;  // where a damaged file now is
  std::string reason;    // why the file could not be used as it was; empty when opened
};

PlayerStoreOpening open_player_store(const std::string& path, const DateTime& now);

// The name a damaged store at `path` is moved to: the path with ".damaged-"
// and the date and time, e.g. "progress.sqlite.damaged-2024-01-01_12-00-00".
std::string damaged_store_name(const std::string& path, const DateTime& now);

}  // namespace eng
