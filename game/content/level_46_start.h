#pragma once
// Level 46's opening: the hero, lifted high and far back by the cutscene's
// end, sweeps in onto its cell, lands with a crash and looks about.

namespace grimstep {

class events;

// Lifts the hero to its cell + (0, 5, 20) and queues the opening: what the
// opening cutscene's end does, and the level's own trigger until that
// cutscene is in.
void start_level_46_opening(events& ev);

void EV_level_46_start(events& ev);

}  // namespace grimstep
