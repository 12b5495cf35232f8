#pragma once
// Eyes: a poison burst (the powered grenade, or a poisonous thing dying)
// turns every enemy of the 3 by 3 square around it into an "eye". On a level
// without a hero the player steers one of the eyes; when none is left, the
// player has lost.

#include "engine/math.h"

namespace grimstep {

class events;

// The poison's green burst, over the head of what it touches: the poison
// itself, a new eye, and a poisonous target a sucker bounces off.
inline constexpr eng::Vec3 kEyeBurstHeight{0, 2.5f, 0};
inline constexpr int kEyeBurstSparks = 6;       // of "bang_eye"
inline constexpr int kEyeBurstSmallSparks = 4;  // of "bang_eye_small"

// The burst at V: its effects, and the enemies it catches start turning.
void EV_eye_poison(events& ev);
// The enemies of E_list shiver and become eyes.
void EV_eye_poison_morph(events& ev);
// Without a hero: steers the first eye that can move, or loses the level
// when no eye is left (unless the level says otherwise).
void EV_check_ENES_EYE(events& ev);

}  // namespace grimstep
