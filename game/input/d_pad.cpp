/*
 * Turns the pointer's place relative to the pad's centre into two whole-number axes and a lit
 * arrow. start_circle begins a press, and each late update reads the pointer again until
 * end_circle or a release ends it. The _down axes carry a value only when the direction has just
 * changed.
 */
#include "game/input/d_pad.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_rect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/input/pointer.h"

namespace grimstep {

void d_pad::reflect(eng::Reflector<d_pad>& r) {
  r.field("dpad_circle", &d_pad::dpad_circle)
      .field("dpad_light", &d_pad::dpad_light)
      .method("start_circle", &d_pad::start_circle)
      .method("end_circle", &d_pad::end_circle)
      .method("set_Xaxe", &d_pad::set_Xaxe)
      .method("set_Yaxe", &d_pad::set_Yaxe);
}

void d_pad::start_circle() {
  if (!pointer_held(world().input())) return;
  circle = true;
  evaluate();
}

void d_pad::end_circle() { circle = false; }

// The value lasts until the next evaluation, which sets both axes from the pointer or clears them.
void d_pad::set_Xaxe(int X) { Xaxe = Xaxe_down = X; }

void d_pad::set_Yaxe(int Y) { Yaxe = Yaxe_down = Y; }

void d_pad::on_late_update() { evaluate(); }

void d_pad::evaluate() {
  // Goes dark first, so that a release leaves no arrow lit; show_light turns it back on.
  if (dpad_light) dpad_light->set_active(false);
  if (circle && pointer_held(world().input())) {
    const eng::Vec2 w = pointer_offset();
    const eng::Vec3 d = G::get_arrow(eng::Vec3{w.x, 0, w.y}.normalized());
    Xaxe = static_cast<int>(std::lround(d.x));
    Yaxe = static_cast<int>(std::lround(d.z));
    // Holding one direction gives the _down axes once; the next evaluation sees the same direction
    // and sets them to 0.
    const bool changed = !(d == old_dpad);
    Xaxe_down = changed ? Xaxe : 0;
    Yaxe_down = changed ? Yaxe : 0;
    old_dpad = d;
    show_light(d);
    return;
  }
  circle = false;
  // Forgetting the direction lets a new press the same way count as a change.
  old_dpad = {0, 0, 0};
  Xaxe = Yaxe = Xaxe_down = Yaxe_down = 0;
}

eng::Vec2 d_pad::pointer_offset() const {
  const eng::Vec2 p = pointer_at(world().input());
  eng::Vec2 centre;
  if (const auto* rect = object()->get_component<eng::RectTransform>())
    centre = rect->screen_rect().center();
  else if (const eng::Camera* cam = eng::Camera::main(world()))
    centre = cam->world_to_screen(object()->position());
  // Screen y grows downwards; the d-pad's up is the board's +z.
  return {p.x - centre.x, centre.y - p.y};
}

void d_pad::show_light(eng::Vec3 direction) {
  if (!dpad_light) return;
  float angle = 0;  // up
  if (direction.x > 0)
    angle = -90;
  else if (direction.x < 0)
    angle = 90;
  else if (direction.z < 0)
    angle = 180;
  dpad_light->set_local_rotation({0, 0, angle});
  dpad_light->set_active(true);
}

}  // namespace grimstep
