#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/core/core_types.h"
#include "game/fx/fx_types.h"

namespace grimstep {

void register_game_types(eng::TypeRegistry& registry) {
  eng::register_engine_types(registry);
  register_core_types(registry);
  register_fx_types(registry);
}

}  // namespace grimstep
