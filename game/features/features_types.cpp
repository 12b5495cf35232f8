/*
 * Gives the registry the analytic and set_fps classes under the names content uses for them.
 */
#include "game/features/features_types.h"

#include "engine/reflect.h"
#include "game/features/analytic.h"
#include "game/features/set_fps.h"

namespace grimstep {

void register_features_types(eng::TypeRegistry& registry) {
  registry.add<analytic>("analytic");
  registry.add<set_fps>("set_fps");
}

}  // namespace grimstep
