#include "game/objects/objects_events.h"

namespace grimstep {

void register_objects_events(event_rows& rows) {
  (void)rows;
}

}  // namespace grimstep
