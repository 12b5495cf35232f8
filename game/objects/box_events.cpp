/*
 * Each event hands the queue on through next_EV: the shuffle in the same call, even without a
 * game, the rise once its phase is 0.
 */
#include "game/objects/box_events.h"

#include <vector>

#include "engine/object.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/objects/box.h"

namespace grimstep {

void EV_box_shuffle_content(events& ev) {
  if (G* game = G::GAME) {
    // A copy, so changes to OBJS during the loop can't upset it.
    const std::vector<eng::Ref<obj>> objects = game->cur_level.OBJS;
    for (const eng::Ref<obj>& o : objects)
      if (box* b = o ? o->object()->get_component<box>() : nullptr) b->shuffle_content();
  }
  ev.next_EV();
}

void EV_phase_obj_from_box(events& ev) {
  const obj* rising = ev.EV->O.get();
  if (!rising || rising->phase_obj_from_box == 0) ev.next_EV();
}

}  // namespace grimstep
