#pragma once
// Levels no designer drew: a walled board of random size, filled at random
// with copies of the game's templates, one hero on it.

#include <string>

#include "engine/random.h"

namespace monkey {

// The level file of the level `name` (README.md, "Levels").
std::string random_board_level(eng::Random& random, const std::string& name);

}  // namespace monkey
