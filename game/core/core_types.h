#pragma once
// Registers the turn engine's component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

void register_core_types(eng::TypeRegistry& registry);

}  // namespace grimstep
