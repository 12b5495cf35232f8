// A level's board on any rows: the input, split at line feeds, is the
// "board" of a level whose legend names every template of the game, and
// the level is built as the game builds it. Faults (unequal rows, unknown
// characters, a board past its bound) must be ContentErrors, and a built
// level's grid extent is checked as the game checks it. Seeds:
// tests/data/fuzz/board, the boards of data/levels.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content_loader.h"
#include "engine/content_value.h"
#include "engine/object.h"
#include "game/core/level_limits.h"
#include "tools/board_templates.h"
#include "tools/fuzz/fuzz_world.h"

namespace {

// The row as a JSON string: quotes, backslashes and control bytes escaped.
std::string quoted(const std::string& row) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char ch : row) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// Every board template, the hero, and a cell of two objects.
std::string legend() {
  std::string out = R"("H": "hero", "x": ["evacuation_point", "box"])";
  for (const board_templates::Template& t : board_templates::kAll)
    out += ", " + quoted(std::string(1, t.character)) + ": " + quoted(std::string(t.name));
  return out;
}

void collect_positions(const eng::Object& o, std::vector<eng::Vec3>& out) {
  out.push_back(o.position());
  for (size_t i = 0; i < o.child_count(); ++i) collect_positions(*o.child(i), out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string rows;
  for (size_t at = 0; at <= input.size();) {
    const size_t end = std::min(input.find('\n', at), input.size());
    rows += (rows.empty() ? "" : ",\n") + quoted(input.substr(at, end - at));
    at = end + 1;
  }
  static const std::string kLegend = legend();
  const std::string level = std::string(R"({"format": 1,
    "objects": [{"name": "lvl_fuzz", "id": "root", "components": [{"type": "level"}]}],
    "board_parent": "root", "legend": {)") + kLegend + "},\n\"board\": [" + rows + "]}";
  try {
    const auto roots = eng::build_objects(level, "fuzz.json", fuzz::content_world());
    std::vector<eng::Vec3> positions;
    for (const auto& root : roots) collect_positions(*root, positions);
    grimstep::grid_extent_fault(positions);
  } catch (const eng::ContentError&) {
  }
  return 0;
}
