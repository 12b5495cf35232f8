#pragma once
// What `grimstep --stats` prints of the player's analytics file: how many
// events and over what time, the levels finished and failed by name, the
// characters unlocked, the languages chosen and the hacks won and lost.
// Events of every version count alike; lines that do not parse (one cut
// short by a kill) are counted apart.

#include <string>

namespace grimstep {

// The summary of the file's text, one JSON object a line.
std::string analytics_summary(const std::string& jsonl);

}  // namespace grimstep
