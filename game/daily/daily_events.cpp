#include "game/daily/daily_events.h"

namespace grimstep {

void register_daily_events(event_rows& rows) { (void)rows; }

}  // namespace grimstep
