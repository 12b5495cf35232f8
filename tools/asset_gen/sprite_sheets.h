#pragma once
// The game's sprite sheets: their names, tile grids and what each frame
// shows, and the drawing of each sheet. A renderer names its sheet in its
// `sprite` field and must declare the same tile grid in `tiles` (and in its
// AnimatedUV, when it has one); frames count row by row from the top left.

#include <array>
#include <string_view>
#include <vector>

#include "engine/png.h"
#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

struct SheetInfo {
  std::string_view name;                  // file name without ".png", usually the template's name
  int tiles_x = 1, tiles_y = 1;           // columns and rows of tiles
  int tile_width = 64, tile_height = 64;  // pixels
  std::string_view frames;                // what the frames show, for people making content
  void (*draw_tile)(Canvas& tile, int frame) = nullptr;
};

// Every sheet, in a fixed order.
const std::vector<SheetInfo>& sprite_sheets();

// The sheet of that name; nullptr when there is none.
const SheetInfo* find_sheet(std::string_view name);

// The whole sheet, every tile drawn in its place.
eng::Picture draw_sheet(const SheetInfo& sheet);

// The look variant that a wall or hole shows for its side neighbours, the
// index being L*8 + R*4 + U*2 + D (L: x - 1, R: x + 1, U: z + 1, D: z - 1).
// Tile v of the "wall", "wall_crack" and "hole" sheets is variant v.
inline constexpr std::array<int, 16> kNeighbourVariant = {4,  9, 11, 10, 12, 0, 6, 3,
                                                          14, 2, 8,  5,  13, 1, 7, 15};

// Which side neighbours variant `variant` joins; the inverse of kNeighbourVariant.
struct Neighbours {
  bool left = false, right = false, up = false, down = false;
};
Neighbours neighbours_of_variant(int variant);

}  // namespace grimstep::assets
