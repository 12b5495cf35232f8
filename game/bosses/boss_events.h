#pragma once
// The queued events of the boss fights.

namespace grimstep {

class events;

// The first boss: a child laid, the idle frame, the death.
void EV_boss1_add_child(events& ev);
void EV_boss_stay_frame(events& ev);
void EV_boss_dead(events& ev);

// The second boss: its wake-up, its fall and its rise, its slam, the hand-over
// to its eye and the eye's return.
void EV_boss2_start(events& ev);
void EV_boss2_start_fall_culldown(events& ev);
void EV_boss2_end_fall_culldown(events& ev);
void EV_boss2_attak(events& ev);
void EV_boss1_end_switch_to_eye(events& ev);
void EV_boss2_dead(events& ev);

}  // namespace grimstep
