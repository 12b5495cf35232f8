#pragma once
// The daily's last checkpoint, kept in the player's store under
// "daily_resume" with its date, so that a daily left or cut short (the game
// closed, the device off) goes on from there the next time that date's daily
// is played. Winning the date forgets it.

namespace eng {
class World;
}

namespace grimstep {

class player;

// Keeps the player's resume position and items for the selected date.
void store_daily_resume(eng::World& world, const player& pl);
// Puts the kept resume of the selected date into the player; false when
// there is none for that date (or it cannot be read).
bool load_daily_resume(eng::World& world, player& pl);
void forget_daily_resume(eng::World& world);

}  // namespace grimstep
