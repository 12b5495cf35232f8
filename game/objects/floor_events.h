#pragma once
// The events that change the floor: broken floor giving way once its cell is
// empty, a ground block filling the hole it was pushed into, and walls and
// holes taking their looks anew after a checkpoint restore.

namespace grimstep {

class events;

void EV_check_broken_places(events& ev);
void EV_ground_block_activate(events& ev);
void EV_rebuild_walls_and_holes(events& ev);

}  // namespace grimstep
