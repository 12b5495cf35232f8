#include "game/bosses/bosses_types.h"

#include "engine/reflect.h"

namespace grimstep {

void register_bosses_types(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace grimstep
