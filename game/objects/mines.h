#pragma once
// Mines: floor objects hidden until the hero stands next to them. Stepping
// on one (its trigger) lights a short fuse; a blast sets it off at once.
// Either way it goes up like a grenade.

namespace grimstep {

class events;

// The fuse of the mine GO: a ticking sound, then its blast 0.45 s later.
void EV_mine_timer_bang(events& ev);
// The mine GO blows up at once (it was caught in a blast).
void EV_mine_bang(events& ev);
// Hidden mines in the 3 by 3 square around the hero show themselves, with
// one cue however many appear (one frame).
void EV_check_mines_visible(events& ev);

}  // namespace grimstep
