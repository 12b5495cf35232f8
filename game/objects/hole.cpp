/*
 * Links each hole to its grid object and picks its rim from the holes beside it. Lookups go
 * through the board to is_hole, set on creation, so a hole is seen by its neighbours only while
 * its grid object is on the board.
 */
#include "game/objects/hole.h"

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/objects/neighbour_look.h"

namespace grimstep {

void hole::reflect(eng::Reflector<hole>& r) {
  r.field("holes", &hole::holes).field("OBJ", &hole::OBJ);
}

hole* hole::at(eng::Vec3 pos) {
  const obj* o = board_obj_at(pos);
  return o ? o->is_hole.get() : nullptr;
}

bool hole::get_hole(eng::Vec3 pos) { return at(pos) != nullptr; }

void hole::rebuild_hole() {
  show_look(holes, look_variant(neighbours_at(G::grid_pos(object()->position()), get_hole)));
}

void hole::rebuild_holes_around(eng::Vec3 pos) {
  // The square takes in the centre cell, so a new hole gets its own look here too; cells without a
  // hole are skipped.
  for_square_around(pos, [](eng::Vec3 cell) {
    if (hole* h = at(cell)) h->rebuild_hole();
  });
}

void hole::add_this_hole() {
  G* game = G::GAME;
  if (!game) return;
  if (OBJ) remove_from(game->cur_level.OBJS, OBJ.get());
  rebuild_holes_around(object()->position());
}

hole* hole::make_hole(eng::Vec3 pos) {
  G* game = G::GAME;
  eng::Object* made = game ? game->add_obj(std::string(kind::hole), pos) : nullptr;
  hole* h = made ? made->get_component<hole>() : nullptr;
  if (h) h->add_this_hole();
  return h;
}

void hole::on_create() {
  OBJ = object()->get_component<obj>();
  if (OBJ) OBJ->is_hole = this;
  frame_looks(holes);
  // The look waits for the finished grid, since neighbours may not be on the board yet when this
  // hole is created.
  grid_built_ = signals().grid_built.subscribe([this] { rebuild_hole(); });
  daily_resuming_ = signals().daily_resuming.subscribe([this](level&) { rebuild_hole(); });
  if (G* game = G::GAME) add_once(game->cur_level.HOLES, this);
}

void hole::on_destroy() {
  if (G* game = G::GAME) remove_from(game->cur_level.HOLES, this);
}

}  // namespace grimstep
