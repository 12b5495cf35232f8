#pragma once
// Turns the JSON text of a content file into a ContentValue tree that knows
// the line of every value. The JSON library stays inside the .cpp.

#include <string>

#include "engine/content_value.h"

namespace eng {

// Parses one JSON document. Comments (// and /* */) are allowed; a key given
// twice in one object is an error. Bad syntax throws ContentError.
ContentValue parse_content(const std::string& text, const std::string& file_name);

}  // namespace eng
