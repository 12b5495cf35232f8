#pragma once
// The ways a story level is won: the evacuation points with their targets,
// the rescue copter that lifts the hero and its followers, and the scripted
// camera pause that ends a level.

namespace grimstep {

class events;

// Once per turn: drops met targets of every evacuation point, reveals the
// points whose targets are all met, and starts the evacuation when the
// hero stands on an open point.
void EV_check_EPoint_targets(events& ev);
// Pans the camera to the point in T1, reveals it, and pans back to the hero.
void EV_show_evacuation_point(events& ev);
// The copter flies in, the hero and its followers climb the rope, the player
// confirms leaving or staying, and the copter departs.
void EV_start_evacuation(events& ev);
// Glides the camera to V, then runs the level finish; holds the queue until
// the level is left.
void EV_fin_level_after_pause(events& ev);

}  // namespace grimstep
