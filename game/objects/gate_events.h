#pragma once
// The per-turn check of the devices that batteries and gates drive.

namespace grimstep {

class events;

// In one frame: batteries look for their sockets, gates open or close (a
// gate that opened lets hiders look again), fires under a shut gate go out,
// and charging places powered by a battery beside them refill the jetpack
// of a hero standing on them.
void EV_check_gates(events& ev);

}  // namespace grimstep
