#pragma once
// The last event of every turn: the level's own end-of-turn actions, bound
// in its content (the eye-catching level checks its ring there).

namespace grimstep {

class events;

void EV_Invoke_lvl_special(events& ev);

}  // namespace grimstep
