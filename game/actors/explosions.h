#pragma once
// Area damage: blasts over the 3 by 3 square around a cell, explosives that
// blow up when their life runs out and set each other off, burning
// explosives, and the sign effects that level content shows with a chime.

#include "engine/math.h"

namespace grimstep {

class events;

// What a blast did that its event must follow up.
struct blast_result {
  bool chain = false;  // it killed something that explodes on death
  bool moved = false;  // it pushed something, which needs a slide
};

// How a blast treats what it meets.
struct blast_rules {
  // Side neighbours are pushed along their offset from the centre instead of
  // along the line from the centre to where they are going.
  bool push_along_offset = false;
  // The hero and the victims take no damage (a landing smash).
  bool spare_friends = false;
};

// Blows up the 3 by 3 square around `centre`: sets off broken floor and
// mines, damages every object once per turn (2 lives) and sets burnable
// ones on fire, and pushes the four side neighbours one cell outwards when
// the cell behind is free (a ground block also onto a hole).
blast_result blast_square(eng::Vec3 centre, blast_rules rules = {});

// The explosion's effects at pos, and a jolt of the camera.
void bang_effect(eng::Vec3 pos);

// An explosion at V, in one frame; its pushes, chain explosions and life
// check run right behind it.
void EV_bang(events& ev);
// After a short pause, blows up every dead explosive at once and lets the
// blasts chain in further rounds.
void EV_bangs_on_death(events& ev);
// Burning explosives lose a life each turn, except in the turn they caught fire.
void EV_check_burning(events& ev);
// Shows the sign effect ST1 at V with a chime, half a second in.
void EV_show_sign(events& ev);

}  // namespace grimstep
