#pragma once
// Falling asleep: sleep puffs rise over the hero, the screen goes black, and
// another part of the level loads.

#include <string>

namespace grimstep {

class events;

// The name of a part of a level: the level's name cut to its first two
// "_"-separated parts, then "_" and the part when one is given
// ("lvl_15_road" with "end" is "lvl_15_end"; without a part, "lvl_15").
std::string level_part_name(const std::string& level, const std::string& part);

// One frame of the sleep; at its end the level part ST1 of the current
// level loads (the level itself when ST1 is empty). B shows the puffs.
void EV_start_sleeping(events& ev);

}  // namespace grimstep
