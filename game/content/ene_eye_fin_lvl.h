#pragma once
// The finale of a level where the player steers an eye: the eye reaches the
// drain, bobs and sinks into it, the drain pulses, and the level's finish
// screens follow. The event stays at the head while they run, so the board
// is still until the next level loads.

namespace grimstep {

class events;

void EV_ene_eye_fin_lvl(events& ev);

}  // namespace grimstep
