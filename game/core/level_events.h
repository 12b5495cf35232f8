#pragma once
// The events of a level change: the fade to black, the load, the fade back.

namespace grimstep {

class events;

// Fades the screen to black before a load. Ends at once until the fade
// screen exists.
void EV_fade_on(events& ev);
// Ends itself, then loads the level named in ST1 ("" = the current one).
void EV_load_level(events& ev);
// Fades the black away once the level is ready. Ends at once until the
// fade screen exists.
void EV_fade_off(events& ev);

}  // namespace grimstep
