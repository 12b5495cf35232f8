#pragma once
// The state of a level being played, written as JSON for scripted checks of
// headless plays. The fields are listed in README.md ("Headless play").

#include <string>

namespace eng {
class World;
}

namespace app {

// The level's name, the frame and turn counts, the current UI group, the
// queued events, the hero, its selected item and its followers, every
// enemy's alarm, the player's counts for the level and every grid and floor
// object of the world.
std::string state_dump_json(eng::World& world);

}  // namespace app
