/*
 * Describes the clip list to the reflector and passes each entry to the audio library once, at
 * creation, so entries added to the list later do not reach it.
 */
#include "game/fx/sound_clips.h"

#include "engine/audio.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace grimstep {

void sound_clips::_clip::reflect(eng::Reflector<_clip>& r) {
  r.field("name", &_clip::name).field("length", &_clip::length).field("source", &_clip::source);
}

void sound_clips::reflect(eng::Reflector<sound_clips>& r) { r.field("clips", &sound_clips::clips); }

void sound_clips::on_create() {
  for (const _clip& c : clips) world().audio().add({c.name, c.length, c.source});
}

}  // namespace grimstep
