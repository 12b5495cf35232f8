#pragma once
// What a level must be for the game to play it: a level script and a grid
// of bounded size; and the one level that must be there. The content check
// refuses a level file that fails these (game/content_check.cpp); the game,
// handed one anyway, leaves it for the main menu instead of reloading it
// forever or allocating without bound.

#include <span>
#include <string>

#include "engine/content_limits.h"
#include "engine/math.h"

namespace eng {
class World;
}  // namespace eng

namespace grimstep {

class G;

// The level a first start goes into; the game cannot start without it.
inline constexpr const char* kFirstLevel = "lvl_1";

// Cells along each side of the grid at most: as many as a board may have
// rows and columns, so that every board the content loads fits.
inline constexpr int kMaxGridSide = eng::kMaxBoardSide;

// Cells from the lowest to the highest coordinate, both included, for the
// grid's sizing and for its limit alike; the slack absorbs float noise in
// positions.
double cells_spanned(double lo, double hi);

// What keeps objects at these world positions out of one grid of at most
// kMaxGridSide by kMaxGridSide cells; empty when they fit.
std::string grid_extent_fault(std::span<const eng::Vec3> positions);

// Why the level scene standing in the world cannot be played (it has no
// level script, or its grid objects spread too far); empty when it can.
std::string loaded_level_fault(eng::World& world);

// Logs why the current level cannot be played and goes back to the main menu.
void leave_unplayable_level(G& game, const std::string& why);

}  // namespace grimstep
