#pragma once
// Hidden enemies: an enemy with a non-empty `show_after` list stands on the
// board unseen and takes no part in turns until every object of the list is
// gone or satisfied. The turn's check then drops it onto a free cell near
// its place; a level's trigger may instead reveal one with the camera
// swinging over to it.

namespace grimstep {

class events;

// Reveals every hidden enemy whose list is met and drops it in from above;
// ends at once when nothing is revealed.
void EV_check_hiden_ene(events& ev);
// Swings the camera to the enemy E, drops it in and swings back.
void EV_show_hiden_ene_focus(events& ev);

}  // namespace grimstep
