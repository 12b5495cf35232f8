#pragma once
// The queue's events about victims and hiders.

namespace grimstep {

class events;

// Every frame while at the head: every hider tests its targets; when one
// started to vanish, the event waits a quarter second (so the fade is
// seen) and then lets every enemy re-check its alarm.
void EV_check_hiders(events& ev);
// In one frame: the alarm mark over every victim (and fake victim) on the
// board, with one chime; a purely visual cue.
void EV_all_victim_allert(events& ev);

}  // namespace grimstep
