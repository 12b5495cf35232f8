#include "game/core/level_events.h"

#include <string>

#include "game/core/G.h"
#include "game/core/events.h"

namespace grimstep {

void EV_fade_on(events& ev) { ev.next_EV(); }

void EV_load_level(events& ev) {
  // The load replaces the queue, so the name is taken before it goes.
  const std::string name = ev.EV->ST1;
  ev.next_EV();
  if (G::GAME) G::GAME->load_level_go(name);
}

void EV_fade_off(events& ev) { ev.next_EV(); }

}  // namespace grimstep
