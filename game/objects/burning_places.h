#pragma once
// Burning places: floor fires. A free-standing one runs a three-turn cycle
// (off, glowing, burning); one with battery sockets among its targets burns
// while every socket holds a battery. What stands on a burning place when
// it is checked is hurt: a creature dies, anything else loses a life and
// catches fire if it burns.

namespace grimstep {

class events;

// Every burning place takes its step of the turn; the loudest one that
// just flared up is heard (one frame).
void EV_start_burning_place(events& ev);
// Whatever stands on a burning place is hurt, once a turn; the explosions
// and the life check follow right behind (one frame).
void EV_check_burning_place(events& ev);

}  // namespace grimstep
