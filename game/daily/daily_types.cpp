#include "game/daily/daily_types.h"

#include "engine/reflect.h"

namespace grimstep {

void register_daily_types(eng::TypeRegistry& registry) { (void)registry; }

}  // namespace grimstep
