/*
 * Turns colour text into float channels, checking the length and the leading '#' first and writing
 * the result only once every digit has parsed.
 */
#include "engine/hex_color.h"

namespace eng {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool parse_hex_color(std::string_view s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Alpha starts at 1, so the seven-character form comes out opaque.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

}  // namespace eng
