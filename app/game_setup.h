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

// Opens the player's store in data_dir (made when missing); the game still
// runs without one, so a fault is only reported on standard error.
void open_store(eng::World& world, const std::string& data_dir);

// Registers the game's types, reads the templates, adopts the main scene
// and leaves the content as the world's scene source; with `test_content`
// the scenes and levels of that folder can be loaded too. Bad content throws
// eng::ContentError.
void load_game(eng::World& world, const std::string& content_dir, const std::string& test_content = "");

}  // namespace app
