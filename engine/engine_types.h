#pragma once
// Registers every component type of the engine under its content name.

namespace eng {

class TypeRegistry;
void register_engine_types(TypeRegistry& registry);

}  // namespace eng
