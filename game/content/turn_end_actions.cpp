#include "game/content/turn_end_actions.h"

#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"

namespace grimstep {

void EV_Invoke_lvl_special(events& ev) {
  // Whatever the actions queue lands behind this event, so it runs in this turn.
  if (G::GAME)
    if (level* script = G::GAME->cur_level.lvl.get()) script->add_EV_to_end.invoke();
  ev.next_EV();
}

}  // namespace grimstep
