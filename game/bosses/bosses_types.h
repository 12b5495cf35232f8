#pragma once
// Registers the boss fights' component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

void register_bosses_types(eng::TypeRegistry& registry);

}  // namespace grimstep
