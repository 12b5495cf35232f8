#pragma once
// Registers the level-object and device component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// copter_big; wall, hole and broken_floor; teleport, transporter, airdrop, energy_block.
void register_objects_types(eng::TypeRegistry& registry);

}  // namespace grimstep
