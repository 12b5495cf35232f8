/*
 * Passes one registry, owned by the caller, to the engine's registrar first and then to eleven
 * game ones. A new effect component needs only a line in register_fx_types, while a new subsystem
 * needs its own call here, or its types stay out of every registry filled through this list.
 */
#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/actors/actors_types.h"
#include "game/bosses/bosses_types.h"
#include "game/content/content_types.h"
#include "game/core/core_types.h"
#include "game/daily/daily_types.h"
#include "game/features/features_types.h"
#include "game/fx/fx_types.h"
#include "game/input/input_types.h"
#include "game/objects/objects_types.h"
#include "game/progress/progress_types.h"
#include "game/ui/ui_types.h"

namespace grimstep {

void register_game_types(eng::TypeRegistry& registry) {
  eng::register_engine_types(registry);
  register_core_types(registry);
  register_fx_types(registry);
  register_input_types(registry);
  register_actors_types(registry);
  register_objects_types(registry);
  register_progress_types(registry);
  register_ui_types(registry);
  register_content_types(registry);
  register_bosses_types(registry);
  register_daily_types(registry);
  register_features_types(registry);
}

}  // namespace grimstep
