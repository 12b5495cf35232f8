/*
 * Moves objects along conveyor cells. At start a belt turns its own rotation into a one-cell step
 * and picks the picture for it; when triggered it moves the object on the grid at once and leaves
 * the visible slide to the "EV_velocity" event.
 */
#include "game/objects/transporter.h"

#include <cmath>

#include "engine/object.h"
#include "engine/reflect.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/objects/aim_anew.h"
#include "game/objects/ground_cell.h"

namespace grimstep {

eng::Vec3 transporter_arrow(float yaw) {
  // fmod keeps the sign of its input, so a negative turn is lifted by 360: -90 becomes 270 and
  // pushes along -x.
  float a = std::fmod(yaw, 360.0f);
  if (a < 0) a += 360;
  if (a >= 225 && a <= 315) return {-1, 0, 0};
  if (a >= 135 && a <= 225) return {0, 0, -1};
  if (a >= 45 && a <= 135) return {1, 0, 0};
  return {0, 0, 1};
}

int transporter_frame(eng::Vec3 arrow) {
  if (arrow.x > 0) return 1;
  if (arrow.z < 0) return 2;
  if (arrow.x < 0) return 3;
  return 0;
}

void transporter::reflect(eng::Reflector<transporter>& r) {
  r.field("arrow", &transporter::arrow)
      .field("AUV", &transporter::AUV)
      .method("check_transporter", &transporter::check_transporter);
}

void transporter::on_start() {
  arrow = transporter_arrow(object()->local_rotation().y);
  if (AUV) AUV->setframe(static_cast<float>(transporter_frame(arrow)));
}

void transporter::check_transporter() {
  G* game = G::GAME;
  events* ev = G::EV;
  if (!game || !ev) return;
  const eng::Vec3 here = ground_cell(*object());
  const eng::Vec3 next = here + arrow;
  obj* o = game->get_obj(here);
  // The veloced test stops a second push in the same check: the next belt in a row may already
  // find the object on its cell.
  if (!o || game->out_of_world(next) || game->get_obj(next) || o->veloced) return;
  if (!o->velocable && !o->moveable) return;
  game->grid_move_obj(o->Vto, next, o);
  // Vfrom and Vto record the two ends of the step, and grid_move_obj needs the old Vto, so it runs
  // first.
  o->Vfrom = here;
  o->Vto = next;
  o->veloced = true;
  // One slide carries every object the belts push in this check.
  if (!ev->EV_exist("EV_velocity")) {
    ev->add_EV("EV_velocity", true);
    ev->add_EV("EV_check_burning_place", false);
    game->play_sound("throwing", false, true);
  }
  if (o->is_ene) ev->add_EV_manual_update_aim(o);
}

void EV_manual_update_aim(events& ev) {
  if (obj* o = ev.EV->O.get()) show_enemy_aim_anew(*o);
  ev.next_EV();
}

}  // namespace grimstep
