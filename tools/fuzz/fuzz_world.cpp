/*
 * Builds one world on the first call, registering types before templates load, and hands back that
 * same instance ever after.
 */
#include "tools/fuzz/fuzz_world.h"

#include "engine/content_loader.h"
#include "engine/world.h"
#include "game/game_types.h"

namespace fuzz {

eng::World& content_world() {
  static eng::World* world = [] {
    auto* w = new eng::World;
    grimstep::register_game_types(w->types());
    eng::ContentLibrary(GRIMSTEP_DATA_DIR).load_templates(*w);
    return w;
  }();
  return *world;
}

}  // namespace fuzz
