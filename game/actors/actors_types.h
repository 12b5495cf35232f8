#pragma once
// Registers the character component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// hero, aim, ene, victim, hider, dynamite.
void register_actors_types(eng::TypeRegistry& registry);

}  // namespace grimstep
