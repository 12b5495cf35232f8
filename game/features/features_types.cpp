#include "game/features/features_types.h"

#include "engine/reflect.h"
#include "game/features/analytic.h"

namespace grimstep {

void register_features_types(eng::TypeRegistry& registry) { registry.add<analytic>("analytic"); }

}  // namespace grimstep
