/*
 * Pairs each component class with the string it is registered under; the string is separate from
 * the C++ name, so renaming a class need not change it.
 */
#include "game/core/core_types.h"

#include "engine/reflect.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/check_point.h"
#include "game/core/events.h"
#include "game/core/obj.h"

namespace grimstep {

void register_core_types(eng::TypeRegistry& registry) {
  registry.add<G>("G");
  registry.add<_editor>("_editor");
  registry.add<events>("events");
  registry.add<obj>("obj");
  registry.add<Fobj>("Fobj");
  registry.add<check_point>("check_point");
}

}  // namespace grimstep
