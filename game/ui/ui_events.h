#pragma once
// Points the rows of the screens' events at their handlers.

#include "game/core/event_table.h"

namespace grimstep {

void register_ui_events(event_rows& rows);

}  // namespace grimstep
