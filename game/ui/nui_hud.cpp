// The in-level HUD and the result screens around a level: lives, items,
// pause, death, finish, checkpoint and hint shops, letterbox.

#include "engine/reflect.h"
#include "game/ui/nui.h"

namespace grimstep {

void nui::reflect_hud(eng::Reflector<nui>& r) { (void)r; }

}  // namespace grimstep
