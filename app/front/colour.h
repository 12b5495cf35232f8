#pragma once
// Engine colours (floats 0..1) as SDL draws them (bytes).

#include <SDL.h>

#include <cstdint>

#include "engine/math.h"

namespace front {

// One channel, clamped to 0..1 and rounded to a byte.
inline uint8_t to_byte(float v) { return static_cast<uint8_t>(eng::clamp01(v) * 255.0f + 0.5f); }

inline SDL_Color to_sdl(eng::Color c) { return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}; }

}  // namespace front
