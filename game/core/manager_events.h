#pragma once
// The few small handlers that need nothing but the game manager.

namespace grimstep {

class events;

// Waits 0.2 s of game time.
void EV_pause(events& ev);
// Lets the battery sound play again after a level has started.
void EV_set_sound_old_stat(events& ev);

}  // namespace grimstep
