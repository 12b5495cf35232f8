#pragma once
// The hero's item attack, the first event of an attack turn: the shotgun
// hits the object on the target cell, the grenade queues an explosion there,
// the jetpack carries the hero to the target cell. Each item's power-up
// changes its effect: a double hit with a push, a poison burst, a landing
// smash.

namespace grimstep {

class events;

// Every frame while at the head: animates the hero and applies the current
// item to the cell in the running record's V.
void EV_hero_attak(events& ev);
// The powered jetpack's landing: damages the 3 by 3 square around the hero,
// sets off mines and broken floor, knocks the side neighbours away.
void hero_jetpack_attack(events& ev);

}  // namespace grimstep
