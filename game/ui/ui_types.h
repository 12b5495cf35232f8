#pragma once
// Registers the user-interface component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// nui, its screen groups and parts, the screen families, localization.
void register_ui_types(eng::TypeRegistry& registry);

}  // namespace grimstep
