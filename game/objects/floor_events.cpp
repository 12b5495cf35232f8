/*
 * Event handlers that change the floor of the current level through the grid, the hole objects and
 * the level's lists. Each one does its work at once and then calls next_EV, also when there is no
 * game or nothing to do, so the event queue moves on.
 */
#include "game/objects/floor_events.h"

#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/objects/hole.h"
#include "game/objects/wall.h"

namespace grimstep {

namespace {

constexpr int kDustCount = 5;
const eng::Vec3 kDustHeight{0, 1.5f, 0};

void crumble(G& game, eng::Vec3 cell) {
  game.play_sound("ground_break", false, true);
  game.add_effect("dust_floor", cell + kDustHeight, kDustCount);
}

}  // namespace

void EV_check_broken_places(events& ev) {
  if (G* game = G::GAME) {
    // A copy: each place that gives way leaves the list.
    const std::vector<eng::Ref<Fobj>> places = game->cur_level.BROKEN_PLACE;
    for (const eng::Ref<Fobj>& ref : places) {
      Fobj* place = ref.get();
      // Skips a place already waiting to be destroyed, so it cannot crumble and leave a hole
      // twice.
      if (!place || !place->check || place->object()->destroy_pending()) continue;
      const eng::Vec3 cell = G::grid_pos(place->object()->position());
      // Whatever stands on it holds it up until it leaves.
      if (game->get_obj(cell)) continue;
      crumble(*game, cell);
      hole::make_hole(cell);
      ev.world().destroy(place->object());
    }
  }
  ev.next_EV();
}

void EV_ground_block_activate(events& ev) {
  G* game = G::GAME;
  obj* block = ev.EV->O.get();
  if (game && block && !block->object()->destroy_pending()) {
    // The cell comes from Vto and is kept before the block leaves the grid; the dust and the hole
    // query below still need it.
    const eng::Vec3 cell = block->Vto;
    game->grid_lift_obj(block);
    // The block is lifted first, so the query below can find a hole in the same cell.
    ev.world().destroy(block->object());
    crumble(*game, cell);
    if (obj* under = game->get_obj(cell); under && under->is_hole) {
      // Off the board at once, so that the holes around no longer count it.
      game->grid_remove_obj(cell, under);
      ev.world().destroy(under->object());
      hole::rebuild_holes_around(cell);
    }
  }
  ev.next_EV();
}

void EV_rebuild_walls_and_holes(events& ev) {
  if (G* game = G::GAME) {
    for (const eng::Ref<wall>& w : game->cur_level.WALLS)
      if (w) w->rebuild_wall();
    for (const eng::Ref<hole>& h : game->cur_level.HOLES)
      if (h) h->rebuild_hole();
  }
  ev.next_EV();
}

}  // namespace grimstep
