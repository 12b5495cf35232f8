#pragma once
// Where an installed copy of the game finds what the install put beside it:
// the content (data/) and the generated art and sound (assets/) lie in one
// shared folder at a fixed place relative to the binary, so the whole tree
// can be unpacked under any root and still runs.

#include <string>

namespace app {

// The installed shared folder, found from the running binary's own location
// (/proc/self/exe); empty when the binary has none beside it, as in a build
// tree, whose runs use the source tree's content and the build's assets.
const std::string& installed_share_dir();

}  // namespace app
