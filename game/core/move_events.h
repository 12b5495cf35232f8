#pragma once
// The two movement events of a turn: every pending step walks to its cell,
// and every object knocked away slides to its cell, each in 1/6 s.

namespace grimstep {

class events;

// Animates every object whose move is pending; walk frames, facing, step sounds.
void EV_move(events& ev);
// Animates every pending slide, then runs the follow-up checks.
void EV_velocity(events& ev);

}  // namespace grimstep
