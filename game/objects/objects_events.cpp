#include "game/objects/objects_events.h"

#include "game/objects/box_events.h"
#include "game/objects/gate_events.h"

namespace grimstep {

void register_objects_events(event_rows& rows) {
  set_event_handler(rows, "EV_check_gates", EV_check_gates);
  set_event_handler(rows, "EV_box_shuffle_content", EV_box_shuffle_content);
  set_event_handler(rows, "EV_phase_obj_from_box", EV_phase_obj_from_box);
}

}  // namespace grimstep
