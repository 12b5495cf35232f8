#pragma once
// Registers every component type of the engine and the game under its
// content name: the one list the game, the content check and tests share.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

void register_game_types(eng::TypeRegistry& registry);

}  // namespace grimstep
