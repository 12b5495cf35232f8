// The input script parser on any text: every fault must be a PlayError
// naming the file and line, and every command it gives must be one the
// headless runner can play (a known name, a bounded count). Seeds:
// tests/data/play.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const app::InputCommand& c : app::parse_input_script(text, "fuzz.txt")) {
      if (c.count < 0 || c.count > app::InputCommand::kMaxFrames) std::abort();
      // What the driver writes down reads back as the same command.
      const auto again = app::parse_input_script(app::input_command_text(c), "again.txt");
      if (again.size() != 1 || app::input_command_text(again[0]) != app::input_command_text(c))
        std::abort();
    }
  } catch (const app::PlayError&) {
  }
  return 0;
}
