#include "game/objects/objects_types.h"

#include "engine/reflect.h"
#include "game/objects/copter_big.h"

namespace grimstep {

void register_objects_types(eng::TypeRegistry& registry) { registry.add<copter_big>("copter_big"); }

}  // namespace grimstep
