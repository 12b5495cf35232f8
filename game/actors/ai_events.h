#pragma once
// The two events that give every actor on the board its turn: "EV_AI_start"
// lets the hero, its followers and every enemy choose a step before the
// board moves; "EV_AI_end" lets every actor finish its turn after the move.

namespace grimstep {

class events;

// One frame: every actor decides its step and takes its destination cell,
// so later deciders see it taken.
void EV_AI_start(events& ev);
// One frame: every actor ends its turn; enemies insert their attacks right
// behind this event.
void EV_AI_end(events& ev);

}  // namespace grimstep
