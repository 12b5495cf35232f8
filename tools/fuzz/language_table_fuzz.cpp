// The language table on any text: the check must refuse a bad table with a
// ContentError, and a table it accepts must split and look up without
// fault. Seeds: data/lang.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content_value.h"
#include "game/ui/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string table(reinterpret_cast<const char*>(data), size);
  const auto lines = grimstep::split_table_lines(table);
  // The first line's ID, a missing one and the empty one.
  const std::string first = lines.empty() ? "" : lines.front().substr(0, lines.front().find(';'));
  for (const std::string& id : {first, std::string("no_such_id"), std::string()})
    grimstep::find_in_table(lines, id);
  try {
    grimstep::check_table(table, "fuzz.txt");
  } catch (const eng::ContentError&) {
  }
  return 0;
}
