#pragma once
// Points every row of the event queue's dispatch table at the handler of the
// subsystem that plays it: the one list the game and the tests share. Rows no
// subsystem plays yet keep the default, which ends the event at once.
// Calling it again changes nothing.

namespace grimstep {

void register_game_events();

}  // namespace grimstep
