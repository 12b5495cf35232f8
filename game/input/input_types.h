#pragma once
// Registers the input component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// joystick and d_pad.
void register_input_types(eng::TypeRegistry& registry);

}  // namespace grimstep
