#pragma once
// Cuts a failing input script down to a short one that still fails: first
// the shortest head that fails, then, from the front on, every chunk whose
// removal keeps the failure (halving the chunk size down to one line).

#include <functional>
#include <vector>
#include <string>

namespace monkey {

using Script = std::vector<std::string>;

// `fails` replays a script and tells whether the fault came back; it is
// called at most `tries` times. Returns the shortest failing script found
// (`script` itself when nothing shorter fails).
Script shorten(const Script& script, const std::function<bool(const Script&)>& fails, int tries = 200);

}  // namespace monkey
