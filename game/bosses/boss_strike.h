#pragma once
// The blow both bosses deal over their aim area: the first boss's spinning
// sweep and the second boss's ground slam hurt everything that is not an
// enemy on the area's cells and push it away from the body.

namespace grimstep {

class boss;
class events;

// Hurts and pushes over every cell of every line of the boss's aim, shown
// or not, then queues the life check behind the running event, with the
// push's slide before it when something moved.
void strike_area(events& ev, boss& b);

// One frame of the first boss's attack, played for it by "EV_ene_attak".
void play_sweep(events& ev, boss& b);

}  // namespace grimstep
