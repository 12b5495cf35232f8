/*
 * Each handler ends its event through next_EV; the pause first adds up frame time in the event's
 * own phase.
 */
#include "game/core/manager_events.h"

#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"

namespace grimstep {

void EV_pause(events& ev) {
  ev.EV->phase += ev.world().time().delta;
  if (ev.EV->phase > 0.2f) ev.next_EV();
}

void EV_set_sound_old_stat(events& ev) {
  if (G::GAME) G::GAME->hide_batery_sound = false;
  ev.next_EV();
}

}  // namespace grimstep
