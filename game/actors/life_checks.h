#pragma once
// "EV_check_npc_lifes": the one place where objects whose life has run out
// leave the board. Every event that takes lives queues it right behind
// itself. Objects that explode on death wait until the end of the check,
// then queue their explosion and go.

namespace grimstep {

class events;

// One frame of the running check; ends with next_EV.
void EV_check_npc_lifes(events& ev);

}  // namespace grimstep
