/*
 * Keeps each wall's look in step with the walls beside it. On creation a wall stores itself in its
 * grid object's is_wall, which is how at() finds it from a board cell; looks are then chosen when
 * the grid is built or a daily level resumes. A wall destroyed with its life used up also updates
 * its neighbours.
 */
#include "game/objects/wall.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"
#include "game/objects/neighbour_look.h"

namespace grimstep {

namespace {

constexpr int kDustCount = 7;
constexpr int kPiecesCount = 20;
const eng::Vec3 kDustHeight{0, 1.25f, 0};
const eng::Vec3 kPiecesDepth{0, -1, 0};

// Walls without life enabled never count as broken, whatever their life value.
bool broken(const obj* o) { return o && o->life_enable && o->life <= 0; }

}  // namespace

void wall::reflect(eng::Reflector<wall>& r) {
  r.field("walls", &wall::walls).field("OBJ", &wall::OBJ);
}

wall* wall::at(eng::Vec3 pos) {
  const obj* o = board_obj_at(pos);
  return o ? o->is_wall.get() : nullptr;
}

bool wall::get_wall(eng::Vec3 pos) { return at(pos) != nullptr; }

void wall::rebuild_wall() {
  show_look(walls, look_variant(neighbours_at(G::grid_pos(object()->position()), get_wall)));
}

void wall::on_create() {
  OBJ = object()->get_component<obj>();
  if (OBJ) OBJ->is_wall = this;
  frame_looks(walls);
  // Every level's walls join once the board knows where they stand.
  grid_built_ = signals().grid_built.subscribe([this] { rebuild_wall(); });
  daily_resuming_ = signals().daily_resuming.subscribe([this](level&) { rebuild_wall(); });
  if (G* game = G::GAME) add_once(game->cur_level.WALLS, this);
}

void wall::on_destroy() {
  G* game = G::GAME;
  if (!game) return;
  remove_from(game->cur_level.WALLS, this);
  // A wall removed for another reason, such as still having life left, goes without dust or pieces
  // and leaves its neighbours' looks alone.
  if (!broken(OBJ.get())) return;
  // The life check has already taken this wall off the board, so the walls
  // around it no longer count it.
  const eng::Vec3 here = object()->position();
  game->add_effect("dust", here + kDustHeight, kDustCount);
  game->add_effect("crack_wall_pieces", here + kPiecesDepth, kPiecesCount);
  remove_from(game->cur_level.OBJS, OBJ.get());
  const eng::Vec3 cell = G::grid_pos(here);
  for_square_around(cell, [cell](eng::Vec3 around) {
    if (around == cell) return;
    // The corner cells are visited too, but their look comes out the same, since only side
    // neighbours count.
    if (wall* w = at(around)) w->rebuild_wall();
  });
}

}  // namespace grimstep
