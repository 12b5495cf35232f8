#pragma once
// Registers the level-flow and progress component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// level, color_theme, helppoint, start_hero_life_count, player and save_load.
void register_progress_types(eng::TypeRegistry& registry);

}  // namespace grimstep
