#pragma once
// Leaving the letterbox mode of a revealed enemy: the bars fade, the hero
// is alarmed, and the board screen comes back.

namespace grimstep {

class events;

void EV_end_cinematic(events& ev);

}  // namespace grimstep
