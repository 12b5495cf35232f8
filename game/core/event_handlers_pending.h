#pragma once
// Event handlers that stand in until their subsystem is built, and the few
// small handlers that need nothing but the game manager.

namespace grimstep {

class events;

// Ends the running event at once: the stand-in for a handler not built yet.
void end_pending_event(events& ev);

// Waits 0.2 s of game time.
void EV_pause(events& ev);
// Lets the battery sound play again after a level has started.
void EV_set_sound_old_stat(events& ev);

}  // namespace grimstep
