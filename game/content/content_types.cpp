#include "game/content/content_types.h"

#include "engine/reflect.h"
#include "game/content/trigger.h"

namespace grimstep {

void register_content_types(eng::TypeRegistry& registry) { registry.add<trigger>("trigger"); }

}  // namespace grimstep
