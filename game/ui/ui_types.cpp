#include "game/ui/ui_types.h"

#include "engine/reflect.h"
#include "game/ui/nui.h"

namespace grimstep {

void register_ui_types(eng::TypeRegistry& registry) { registry.add<nui>("nui"); }

}  // namespace grimstep
