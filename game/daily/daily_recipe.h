#pragma once
// Which blocks a daily board is made of, and in which order: one of five
// recipes, shuffled, shortened, and for the longest recipe spread out so
// that no block follows itself.

#include <string>
#include <vector>

namespace grimstep {

class daily_builder;

// The block names (builder names without "build_") in building order; draws
// the recipe, its choices and its shuffle.
std::vector<std::string> draw_daily_recipe(daily_builder& b);

// Moves each name that repeats its predecessor to the end of the first
// `count` names (or, at the last of them, to the front) until no two
// neighbours match; a pair moved to the front may stay together.
void spread_equal_neighbours(std::vector<std::string>& names, int count);

// Builds the block of that name; false for a name that is no block.
bool build_daily_block(daily_builder& b, const std::string& name);

}  // namespace grimstep
