#pragma once
// The events of a level change (the fade to black with the parachuting
// hero, the load, the fade back), of the hero's death and of checkpoints.

namespace grimstep {

class events;

// Fades the screen to black over half a second; loading from a menu screen
// drops the parachutist into view as well. The black stays up. Without a
// black overlay in the UI both fades end at once.
void EV_fade_on(events& ev);
// Ends itself, then loads the level named in ST1 ("" = the current one).
void EV_load_level(events& ev);
// Fades the black away over half a second and lets the parachutist fall
// out of view.
void EV_fade_off(events& ev);
// Waits half a second after the hero's death, then shows the death screen.
void EV_show_dead_screen(events& ev);
// Takes the checkpoint the hero stands on, or offers it for sale and holds
// the turn while the offer is open.
void EV_checkpoints(events& ev);

// The fade's parachutist is up.
bool parachutist_shown();

}  // namespace grimstep
