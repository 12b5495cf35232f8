#pragma once
// Registers the side features' component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// analytic, set_fps.
void register_features_types(eng::TypeRegistry& registry);

}  // namespace grimstep
