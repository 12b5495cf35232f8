#pragma once
// Level 46's opening: the hero, lifted high and far back by the cutscene's
// end, sweeps in onto its cell, lands with a crash and looks about.

namespace grimstep {

class events;

void EV_level_46_start(events& ev);

}  // namespace grimstep
