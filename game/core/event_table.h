#pragma once
// The dispatch table of the event queue: every event name, in the order the
// names are compared, with the handler that plays it.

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

// The table in dispatch order. Mutable so that tests can put their own
// handlers in and restore the table afterwards.
std::array<event_row, event_count>& event_table();

// The handler of the first row named `name`; nullptr for a name in no row.
event_handler find_event_handler(std::string_view name);

}  // namespace grimstep
