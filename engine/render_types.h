#pragma once
// Registers the components the front end draws and plays under their
// content names.

namespace eng {

class TypeRegistry;

// Renderer, ParticleEmitter, AudioSource, Camera and SphereCollider.
void register_render_types(TypeRegistry& types);

}  // namespace eng
