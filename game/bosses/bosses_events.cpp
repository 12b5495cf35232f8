#include "game/bosses/bosses_events.h"

namespace grimstep {

void register_bosses_events(event_rows& rows) { (void)rows; }

}  // namespace grimstep
