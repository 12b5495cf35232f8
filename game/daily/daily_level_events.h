#pragma once
// The daily level's own events: passing its checkpoints, winning it, and
// the offer to continue after a death.

namespace grimstep {

class events;

// "EV_dailypoints": every checkpoint the hero has passed records where a
// continue starts and the items held, then goes.
void EV_dailypoints(events& ev);
// "EV_win_daily": the pump fires, the wave recedes, the camera looks on,
// then the finish screen.
void EV_win_daily(events& ev);
// "EV_show_continue_daily": half a second after a death, the offer to go on
// from the last checkpoint.
void EV_show_continue_daily(events& ev);

}  // namespace grimstep
