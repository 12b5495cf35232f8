/*
 * Sets the handlers of the daily's event rows by name: the menu button's opening and shake, then
 * the daily level's points, win and continue events.
 */
#include "game/daily/daily_events.h"

#include "game/daily/daily_button.h"
#include "game/daily/daily_level_events.h"

namespace grimstep {

void register_daily_events(event_rows& rows) {
  set_event_handler(rows, "EV_open_daily", daily_button::EV_open_daily);
  set_event_handler(rows, "EV_shake_closed_dail", daily_button::EV_shake_closed_dail);
  set_event_handler(rows, "EV_dailypoints", EV_dailypoints);
  set_event_handler(rows, "EV_win_daily", EV_win_daily);
  set_event_handler(rows, "EV_show_continue_daily", EV_show_continue_daily);
}

}  // namespace grimstep
