/*
 * Adds three component classes to the registry it is given, each under a string spelled exactly
 * like its class.
 */
#include "game/fx/fx_types.h"

#include "engine/reflect.h"
#include "game/fx/AnimatedUV.h"
#include "game/fx/autoplay_UV.h"
#include "game/fx/sound_clips.h"

namespace grimstep {

void register_fx_types(eng::TypeRegistry& registry) {
  registry.add<AnimatedUV>("AnimatedUV");
  registry.add<autoplay_UV>("autoplay_UV");
  registry.add<sound_clips>("sound_clips");
}

}  // namespace grimstep
