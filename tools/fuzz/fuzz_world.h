#pragma once
// The world the content targets load into: every component type of the
// game and the game's templates, read once, so that fuzzed files reach as
// far as the game's own content does.

namespace eng {
class World;
}

namespace fuzz {

eng::World& content_world();

}  // namespace fuzz
