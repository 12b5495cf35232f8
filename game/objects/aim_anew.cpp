/*
 * Moves the AIM object to the enemy's position first, because show_aim is to start from the new
 * place.
 */
#include "game/objects/aim_anew.h"

#include "engine/object.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/core/obj.h"

namespace grimstep {

void show_enemy_aim_anew(obj& o) {
  ene* e = o.is_ene.get();
  if (!e || !e->AIM || e->alarmed <= 0) return;
  e->AIM->object()->set_position(e->object()->position());
  e->AIM->show_aim();
}

}  // namespace grimstep
