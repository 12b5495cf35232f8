#include "game/core/event_handlers_pending.h"

#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"

namespace grimstep {

void end_pending_event(events& ev) { ev.next_EV(); }

void EV_pause(events& ev) {
  ev.EV->phase += ev.world().time().delta;
  if (ev.EV->phase > 0.2f) ev.next_EV();
}

void EV_set_sound_old_stat(events& ev) {
  if (G::GAME) G::GAME->hide_batery_sound = false;
  ev.next_EV();
}

// Placeholders of the enemy hooks: there are no enemies until the enemy code
// exists, which then defines these and drops them from here.
void zero_life_of_non_boss_enemies() {}

eng::Object* enemy_node(const eng::Ref<ene>& /*E*/) { return nullptr; }

}  // namespace grimstep
