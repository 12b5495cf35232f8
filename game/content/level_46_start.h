#pragma once
// Level 46's opening: the hero, lifted high and far back by the cutscene's
// end, sweeps in onto its cell, lands with a crash and looks about.

namespace grimstep {

class events;

// Lifts the hero to its cell + (0, 5, 20) and queues the opening: the end
// of the level's comic strip.
void start_level_46_opening(events& ev);

void EV_level_46_start(events& ev);

}  // namespace grimstep
