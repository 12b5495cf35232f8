#pragma once
// The board under everything: its floor, the grid lines between cells and
// the borders around it, painted in the colours of the shared materials
// that colour themes recolour. The engine does not know where the board
// is, so the game tells the front end through a finder.

#include <functional>
#include <optional>
#include <string>

#include "app/front/draw_list.h"
#include "engine/math.h"

namespace eng {
class Camera;
class MaterialLibrary;
class World;
}  // namespace eng

namespace front {

// Cells of one world unit, the first centred on `first_cell`, the others
// following along +x (columns) and +z (rows).
struct BoardArea {
  eng::Vec3 first_cell;
  int columns = 0;
  int rows = 0;
};

// The shared materials the board is painted with, as the colour themes of
// the main scene name them.
struct BoardMaterials {
  std::string floor = "back";        // its "_Color"
  std::string grid = "grid";         // its "_TintColor"
  std::string borders = "borders";  // its "_TintColor"
};

// Where the board of the running level is; nothing while none is shown.
using BoardFinder = std::function<std::optional<BoardArea>(eng::World&)>;

// Sets the finder every frame drawn from now on asks; empty: no board.
void set_board_finder(BoardFinder finder);
// What the finder says for this world.
std::optional<BoardArea> find_board(eng::World& world);

// Paints the floor, grid lines and borders of `area` as `camera` sees it.
void draw_board(DrawList& out, const eng::Camera& camera, const eng::MaterialLibrary& materials,
                const BoardArea& area, const BoardMaterials& names = {});

}  // namespace front
