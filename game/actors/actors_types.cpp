#include "game/actors/actors_types.h"

#include "engine/reflect.h"
#include "game/actors/hero.h"

namespace grimstep {

void register_actors_types(eng::TypeRegistry& registry) { registry.add<hero>("hero"); }

}  // namespace grimstep
