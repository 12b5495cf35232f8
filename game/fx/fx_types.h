#pragma once
// Registers the visual-effect component types under their content names.

namespace eng {
class TypeRegistry;
}

namespace grimstep {

// AnimatedUV, autoplay_UV and sound_clips.
void register_fx_types(eng::TypeRegistry& registry);

}  // namespace grimstep
