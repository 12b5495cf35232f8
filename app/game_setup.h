#pragma once
// The start of every run of the game: the world gets the game's component
// types, the player's store, the templates and the main scene.

#include <string>

#include "app/options.h"

namespace eng {
class World;
}

namespace app {

// The content folder the options ask for, else the one installed beside the
// binary, else the source tree's data folder.
std::string content_dir_of(const Options& options);

// Opens the player's store in data_dir (made when missing). A damaged store
// is moved aside and replaced by a new one, a folder that refuses writes is
// only read; either, a store that cannot be opened at all and every failed
// write later are written into the log (and onto standard error) and left
// in the application's store notice for the player's screen. The game runs
// on without a store.
void open_store(eng::World& world, const std::string& data_dir);

// The file of the player's analytics events in data_dir.
std::string analytics_path(const std::string& data_dir);
// Keeps the player's analytics events in that file from now on; they never
// leave the machine.
void open_analytics(eng::World& world, const std::string& data_dir);

// Registers the game's types, reads the templates, adopts the main scene
// and leaves the content as the world's scene source; with `test_content`
// the scenes and levels of that folder can be loaded too. Bad content throws
// eng::ContentError.
void load_game(eng::World& world, const std::string& content_dir, const std::string& test_content = "");

}  // namespace app
