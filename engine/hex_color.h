#pragma once
// Colours written as text, in content and in text markup.

#include <string_view>

#include "engine/math.h"

namespace eng {

// "#rrggbb" or "#rrggbbaa" into out; false (out untouched) for anything else.
bool parse_hex_color(std::string_view s, Color& out);

}  // namespace eng
