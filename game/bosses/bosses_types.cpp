/*
 * Adds the boss component to the type registry under its content name.
 */
#include "game/bosses/bosses_types.h"

#include "engine/reflect.h"
#include "game/bosses/boss.h"

namespace grimstep {

void register_bosses_types(eng::TypeRegistry& registry) { registry.add<boss>("boss"); }

}  // namespace grimstep
