#pragma once
// The first level's scripted opening (the ground shakes, the hero looks up,
// the move hint comes) and its ending (the hero and the first victim jump
// into the parked copter, which takes off; the screen fades to the menu).

namespace grimstep {

class events;

void EV_level_01_start(events& ev);
void EV_level_01_end(events& ev);

}  // namespace grimstep
