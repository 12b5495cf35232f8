/*
 * Adds five component types to a registry under fixed string names, through which find() then
 * returns each one's fields, methods and factory.
 */
#include "engine/render_types.h"

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/reflect.h"

namespace eng {

void register_render_types(TypeRegistry& types) {
  types.add<Renderer>("Renderer");
  types.add<ParticleEmitter>("ParticleEmitter");
  types.add<AudioSource>("AudioSource");
  types.add<Camera>("Camera");
  types.add<SphereCollider>("SphereCollider");
}

}  // namespace eng
