/*
 * Switches its own object off in the first update that finds status cleared, as a group does.
 */
#include "game/ui/nui_element.h"

#include "engine/object.h"
#include "engine/reflect.h"

namespace grimstep {

void nui_element::reflect(eng::Reflector<nui_element>& r) {
  r.field("status", &nui_element::status).field("phase", &nui_element::phase);
}

void nui_element::on_update() {
  if (!status) object()->set_active(false);
}

}  // namespace grimstep
