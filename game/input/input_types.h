#pragma once
// Registers the input component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// joystick, d_pad, gamepad and the on-screen controls' widgets.
void register_input_types(eng::TypeRegistry& registry);

}  // namespace grimstep
