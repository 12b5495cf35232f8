/*
 * Ties character component classes to the strings content knows them by, so a class can be renamed
 * freely while a changed string breaks content using it.
 */
#include "game/actors/actors_types.h"

#include "engine/reflect.h"
#include "game/actors/aim.h"
#include "game/actors/dynamite.h"
#include "game/actors/ene.h"
#include "game/actors/hero.h"
#include "game/actors/hider.h"
#include "game/actors/victim.h"

namespace grimstep {

void register_actors_types(eng::TypeRegistry& registry) {
  registry.add<hero>("hero");
  registry.add<aim>("aim");
  registry.add<ene>("ene");
  registry.add<victim>("victim");
  registry.add<hider>("hider");
  registry.add<dynamite>("dynamite");
}

}  // namespace grimstep
