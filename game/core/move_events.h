#pragma once
// The two movement events of a turn: every pending step walks to its cell,
// and every object knocked away slides to its cell, each in 1/6 s.

namespace grimstep {

class events;
class obj;

// Mirrors a walker to face along x, from Vfrom to Vto; moves along z keep
// the facing. Jumps face the same way.
void face_move(obj& o);

// Animates every object whose move is pending; walk frames, facing, step sounds.
void EV_move(events& ev);
// Animates every pending slide, then runs the follow-up checks.
void EV_velocity(events& ev);

}  // namespace grimstep
