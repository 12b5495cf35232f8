#pragma once
// Points the rows of the scripted content's events at their handlers: the
// level triggers, the egg nest and the closing scene.

#include "game/core/event_table.h"

namespace grimstep {

void register_content_events(event_rows& rows);

}  // namespace grimstep
