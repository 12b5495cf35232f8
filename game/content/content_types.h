#pragma once
// Registers the scripted content's component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// trigger.
void register_content_types(eng::TypeRegistry& registry);

}  // namespace grimstep
