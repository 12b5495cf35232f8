/*
 * Adds six component types to the caller's registry, each under a text name spelled like its
 * class. Content refers to the types by these strings, so renaming a class must leave its string
 * alone.
 */
#include "game/progress/progress_types.h"

#include "engine/reflect.h"
#include "game/core/level.h"
#include "game/progress/color_theme.h"
#include "game/progress/helppoint.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/progress/start_hero_life_count.h"

namespace grimstep {

void register_progress_types(eng::TypeRegistry& registry) {
  registry.add<level>("level");
  registry.add<color_theme>("color_theme");
  registry.add<helppoint>("helppoint");
  registry.add<start_hero_life_count>("start_hero_life_count");
  registry.add<player>("player");
  registry.add<save_load>("save_load");
}

}  // namespace grimstep
