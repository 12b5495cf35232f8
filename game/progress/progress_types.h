#pragma once
// Registers the level-flow and progress component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// level, check_point, helppoint, start_hero_life_count and player.
void register_progress_types(eng::TypeRegistry& registry);

}  // namespace grimstep
