#pragma once
// The dispatch table of the event queue: every event name, in the order the
// names are compared, with the handler that plays it. The table knows only
// the names and the default handler; each folder points the rows of its own
// events at its handlers in its register_*_events, and game/game_events.cpp
// calls those in turn.

#include <array>
#include <cstddef>
#include <string_view>

namespace grimstep {

class events;

// Plays the running event (`events::EV`) for one frame; calls next_EV when done.
using event_handler = void (*)(events&);

// One event name and its handler.
struct event_row {
  std::string_view name;
  event_handler handler;
};

inline constexpr std::size_t event_count = 73;
using event_rows = std::array<event_row, event_count>;

// The default of every row: ends the running event at once, so an event no
// subsystem plays yet never holds up the queue.
void end_pending_event(events& ev);

// The table in dispatch order. Mutable so that tests can put their own
// handlers in and restore the table afterwards.
event_rows& event_table();

// Points the row named `name` at `handler`. A name in no row is a mistake in
// the registering code, not in content: it throws std::invalid_argument.
void set_event_handler(event_rows& rows, std::string_view name, event_handler handler);

// The handler of the first row named `name`; nullptr for a name in no row.
event_handler find_event_handler(std::string_view name);

}  // namespace grimstep
