/*
 * Hands the registry to the render types, then to the UI types.
 */
#include "engine/engine_types.h"

#include "engine/render_types.h"
#include "engine/ui_types.h"

namespace eng {

void register_engine_types(TypeRegistry& registry) {
  register_render_types(registry);
  register_ui_types(registry);
}

}  // namespace eng
