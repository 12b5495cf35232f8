// The content loader on any text: a scene, screen or level file is parsed
// (bounded nesting, lists, strings and numbers) and built into detached
// objects, and a template file is read into a world of its own. Every fault
// must be a ContentError, never a crash. Seeds: data/scenes, data/ui,
// data/templates, data/levels.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content_loader.h"
#include "engine/content_value.h"
#include "engine/world.h"
#include "game/game_types.h"
#include "tools/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    eng::build_objects(text, "fuzz.json", fuzz::content_world());
  } catch (const eng::ContentError&) {
  }
  // A template file adds names, so it gets a world that ends with the run.
  if (text.find("\"templates\"") != std::string::npos) {
    eng::World world;
    grimstep::register_game_types(world.types());
    try {
      eng::add_templates(text, "fuzz.json", world);
    } catch (const eng::ContentError&) {
    }
  }
  return 0;
}
