#pragma once
// The eye-catching level's two finales. The first fades to black and back
// with the hero standing by the eye generator. The second wakes the
// generator: it hums, sparks, opens its eye wide and gives out a grenade
// power-up.

namespace grimstep {

class events;

void EV_lvl_eye_catch_fin1part(events& ev);
void EV_lvl_eye_catch_fin2part(events& ev);

}  // namespace grimstep
