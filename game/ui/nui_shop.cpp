// The character select, the laboratory and the coin screen.

#include "engine/reflect.h"
#include "game/ui/nui.h"

namespace grimstep {

void nui::reflect_shop(eng::Reflector<nui>& r) { (void)r; }

}  // namespace grimstep
