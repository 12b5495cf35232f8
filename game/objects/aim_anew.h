#pragma once
// An enemy that a device has moved lays its danger markers out again from
// where it stands now, if it shows them at all (only an alarmed enemy does).

namespace grimstep {

class obj;

void show_enemy_aim_anew(obj& o);

}  // namespace grimstep
