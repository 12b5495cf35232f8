#pragma once
// Walls and holes join the like things beside them: each carries sixteen
// look variants, one per combination of side neighbours, and shows exactly
// the one its neighbours call for. The variant numbers are the tiles of the
// art's sheets.

#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "game/core/G.h"

namespace eng {
class Object;
}

namespace grimstep {

inline constexpr int kLookVariants = 16;

// The grid object on the cell of pos; nothing off the board.
obj* board_obj_at(eng::Vec3 pos);

// Calls `visit` with every cell of the 3 by 3 square around the cell of
// pos, that cell included: the things whose look a change there can touch.
template <class Visit>
void for_square_around(eng::Vec3 pos, Visit visit) {
  const eng::Vec3 centre = G::grid_pos(pos);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz) visit(centre + eng::Vec3{float(dx), 0, float(dz)});
}

// Which of the four side cells hold a like thing: left is x - 1, right
// x + 1, up z + 1, down z - 1.
struct side_neighbours {
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
};

// The variant a thing with these neighbours shows (a lone one 4, one in a
// row 13, one walled in on every side 15).
int look_variant(side_neighbours n);

// The side neighbours of the cell of `pos` for which `is_like` holds.
template <class IsLike>
side_neighbours neighbours_at(eng::Vec3 pos, IsLike is_like) {
  return {is_like(pos + eng::Vec3{-1, 0, 0}), is_like(pos + eng::Vec3{1, 0, 0}),
          is_like(pos + eng::Vec3{0, 0, 1}), is_like(pos + eng::Vec3{0, 0, -1})};
}

// Shows look `variant` and hides every other one.
void show_look(const std::vector<eng::Ref<eng::Object>>& looks, int variant);

// Points the material of every look at its own tile of the sheet: look i
// shows tile i. The looks' materials are shared by every wall (hole) of the
// same kind, so each is set once for all of them.
void frame_looks(const std::vector<eng::Ref<eng::Object>>& looks);

}  // namespace grimstep
