/*
 * Stores every line in call order, whether echo is on or not.
 */
#include "engine/log.h"

#include <cstdio>

namespace eng {

void Log::line(const std::string& text) {
  lines_.push_back(text);
  if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace eng
