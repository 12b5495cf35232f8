#pragma once
// Falling asleep: sleep puffs rise over the hero, the screen goes black, and
// another part of the level loads.

namespace grimstep {

class events;

// One frame of the sleep; at its end the level part ST1 of the current
// level loads (the level itself when ST1 is empty). B shows the puffs.
void EV_start_sleeping(events& ev);

}  // namespace grimstep
