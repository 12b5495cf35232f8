#pragma once
// The sucker's pounce: an enemy with `sucker_morph` whose target stood on a
// marked cell jumps onto it right after the board's move, swallows it and
// turns into the object its `sucker_morph` names. A poisonous target is
// spat out alive, and the sucker dies of it.

namespace grimstep {

class events;

// One frame of the jump of the sucker E; the landing cell is the target's
// cell when the jump starts.
void EV_sucker_morphing(events& ev);

}  // namespace grimstep
