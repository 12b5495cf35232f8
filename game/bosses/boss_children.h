#pragma once
// The small enemies a boss brings into the fight: created hidden on their
// cell, they drop in at the next look for hidden enemies.

#include <string>

#include "engine/math.h"

namespace eng {
class Object;
}

namespace grimstep {

class boss;

// The enemy of that kind, hidden on the cell and counted among the boss's
// children; nullptr when no template bears the name.
eng::Object* spawn_child(boss& b, const std::string& kind, eng::Vec3 cell, bool fall_rnd_place);

// The boss's children still alive.
int live_children(boss& b);

// The cell holds nothing, lies inside the world and the hero can be reached
// from it within a few steps.
bool good_spawn_cell(eng::Vec3 cell);

}  // namespace grimstep
