#pragma once
// The title a level's screens show for it.

#include <string>

namespace grimstep {

// "lvl_3_road" -> "LVL 3": upper-cased, "_ROAD" and "_END" dropped, "_" as spaces.
std::string level_title(const std::string& level_name);

}  // namespace grimstep
