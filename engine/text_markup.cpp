#include "engine/text_markup.h"

#include <algorithm>

#include "engine/hex_color.h"

namespace eng {

namespace {

// One tag at the start of `rest`, when it is one of ours.
struct Tag {
  enum class Kind { OpenSize, CloseSize, OpenColour, CloseColour } kind;
  size_t length = 0;  // of the tag, brackets included
  float size = 0;
  Color colour;
};

// The most digits a size's whole part may have.
constexpr size_t kLongestSize = 4;

// A size as content writes it: digits with an optional fraction ("40",
// "12.5"). Read by hand, since not every standard library reads floats with
// from_chars, and so that nothing but plain digits is taken.
bool parse_size(std::string_view text, float& out) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || whole.size() > kLongestSize || !digits(whole) || !digits(fraction)) return false;
  if (point != std::string_view::npos && fraction.empty()) return false;
  float value = 0;
  for (char c : whole) value = value * 10 + static_cast<float>(c - '0');
  float unit = 1;
  for (char c : fraction) value += static_cast<float>(c - '0') * (unit /= 10);
  out = value;
  return true;
}

std::optional<Tag> tag_at(std::string_view rest) {
  if (rest.empty() || rest[0] != '<') return std::nullopt;
  const size_t end = rest.find('>');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view inside = rest.substr(1, end - 1);
  Tag t;
  t.length = end + 1;
  if (inside == "/size") {
    t.kind = Tag::Kind::CloseSize;
  } else if (inside == "/color") {
    t.kind = Tag::Kind::CloseColour;
  } else if (inside.starts_with("size=")) {
    if (!parse_size(inside.substr(5), t.size) || t.size <= 0) return std::nullopt;
    t.kind = Tag::Kind::OpenSize;
  } else if (inside.starts_with("color=")) {
    if (!parse_hex_color(inside.substr(6), t.colour)) return std::nullopt;
    t.kind = Tag::Kind::OpenColour;
  } else {
    return std::nullopt;
  }
  return t;
}

// Walks the text, handing each piece of plain text to `piece` with the size
// and colour in force, and each line break to `line_break`. A closing tag
// without its opening one is plain text.
template <class Piece, class LineBreak>
void walk(std::string_view text, float size, Piece piece, LineBreak line_break) {
  std::vector<float> sizes{size};
  std::vector<std::optional<Color>> colours{std::nullopt};
  std::string plain;
  const auto flush = [&] {
    if (!plain.empty()) piece(plain, sizes.back(), colours.back());
    plain.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      flush();
      line_break();
      ++i;
      continue;
    }
    const std::optional<Tag> tag = tag_at(text.substr(i));
    const bool closes_nothing = tag && ((tag->kind == Tag::Kind::CloseSize && sizes.size() == 1) ||
                                        (tag->kind == Tag::Kind::CloseColour && colours.size() == 1));
    if (!tag || closes_nothing) {
      plain += text[i++];
      continue;
    }
    flush();
    switch (tag->kind) {
      case Tag::Kind::OpenSize: sizes.push_back(tag->size); break;
      case Tag::Kind::CloseSize: sizes.pop_back(); break;
      case Tag::Kind::OpenColour: colours.push_back(tag->colour); break;
      case Tag::Kind::CloseColour: colours.pop_back(); break;
    }
    i += tag->length;
  }
  flush();
}

}  // namespace

bool has_markup(std::string_view text) {
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1))
    if (tag_at(text.substr(i))) return true;
  return false;
}

std::vector<MarkedLine> parse_markup(std::string_view text, float size) {
  std::vector<MarkedLine> lines(1);
  walk(
      text, size,
      [&](const std::string& s, float run_size, const std::optional<Color>& colour) {
        lines.back().push_back({s, run_size, colour});
      },
      [&] { lines.emplace_back(); });
  return lines;
}

std::string strip_markup(std::string_view text) {
  std::string out;
  walk(
      text, 0, [&](const std::string& s, float, const std::optional<Color>&) { out += s; },
      [&] { out += '\n'; });
  return out;
}

}  // namespace eng
