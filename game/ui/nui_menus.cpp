// The main menu, the episodes and the level select, and the per-level
// statistics behind them.

#include "engine/reflect.h"
#include "game/ui/nui.h"

namespace grimstep {

void nui::reflect_menus(eng::Reflector<nui>& r) { (void)r; }

}  // namespace grimstep
