#pragma once
// "EV_ene_attak": one enemy's attack on its target. The enemy lunges along
// its attack curve, strikes (damage, and with a damage of 2 a push; or an
// explosion on its own cell) and returns to its cell. The attack checks the
// markers again: a target that left them meanwhile is spared.

namespace grimstep {

class events;

// One frame of the running attack; ends with next_EV.
void EV_ene_attak(events& ev);

}  // namespace grimstep
