#pragma once
// The markup a UI text may carry: <size=N>...</size> sets the size of the
// letters (in the text's own font units, like its font size) and
// <color=#rrggbb>...</color> (or #rrggbbaa) their colour; the two nest, and
// a tag left open holds to the end of the text. Any other tag, and a closing
// tag with nothing to close, stays part of the text as written. Texts keep
// their markup (state dumps and tests read it as the
// game wrote it); whoever draws a text lays it out with these runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace eng {

// A stretch of one line drawn alike.
struct TextRun {
  std::string text;
  float size = 0;                // font units
  std::optional<Color> colour;   // none: the text's own colour
  bool operator==(const TextRun&) const = default;
};

using MarkedLine = std::vector<TextRun>;

// Whether the text holds a size or colour tag at all.
bool has_markup(std::string_view text);
// The text's lines ("\n" breaks them), each as runs; `size` is the size
// outside any size tag. An empty line has no runs.
std::vector<MarkedLine> parse_markup(std::string_view text, float size);
// The text as it reads, without its tags.
std::string strip_markup(std::string_view text);

}  // namespace eng
