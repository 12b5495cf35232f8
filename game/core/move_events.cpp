#include "game/core/move_events.h"

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// Phase units per second: a move or a slide takes 1/6 s.
constexpr float kMotionSpeed = 6;
// An enemy's step squelches only this close to the camera, in the x-z plane.
constexpr float kSquelchRange = 5;
constexpr int kStepSounds = 6;

// What one frame of a move noticed for the sounds of its first frame.
struct MotionFrame {
  bool ended = false;
  bool step = false;     // the hero or a victim set off
  bool squelch = false;  // an enemy set off near the camera
};

bool near_camera(eng::Vec3 p) {
  if (!G::CamRoot) return false;
  const eng::Vec3 cam = G::CamRoot->position();
  return eng::Vec3(p.x - cam.x, 0, p.z - cam.z).length() < kSquelchRange;
}

// The first frame of a move lights dynamite and tells broken floor it was
// stepped on or off.
void set_off(G& game, obj& o) {
  if (o.is_dynamite) signals().dynamite_set_off.emit(*o.is_dynamite);
  for (const eng::Vec3 cell : {o.Vfrom, o.Vto})
    if (Fobj* f = game.get_Fobj(cell); f && f->name == kind::broken_place) f->check = true;
}

// One frame of the running move (or slide) for every object it carries.
MotionFrame play_motion(events& ev, G& game, bool slide) {
  const events::record rec = ev.EV;
  const float p0 = rec->phase;
  rec->phase = eng::clamp01(p0 + kMotionSpeed * ev.world().time().delta);
  const float phase = rec->phase;
  MotionFrame frame;
  frame.ended = phase == 1;

  // A copy: the animation actions run from here may change the list.
  const std::vector<eng::Ref<obj>> movers = game.cur_level.OBJS;
  for (const eng::Ref<obj>& ref : movers) {
    obj* o = ref.get();
    if (!o || o->Vto == o->Vfrom || (slide && !o->veloced)) continue;
    if (p0 == 0) {
      set_off(game, *o);
      frame.step = frame.step || o->name == kind::hero || o->name == kind::victim;
      frame.squelch = frame.squelch || (o->name == kind::ene && near_camera(o->Vto));
    }
    if (o->AUV) (slide ? o->veloc_anim : o->walk_anim).invoke();
    const eng::Curve& curve = slide        ? game.curves.phase_veloc
                              : o->npc < 0 ? game.curves.phase_go_ene
                                           : game.curves.phase_go;
    // The curves run from 1 at 1 down to 0 at 0: the mover leaves Vfrom and lands on Vto.
    const float c = eng::clamp01(curve.evaluate(1 - phase));
    o->object()->set_position(o->Vto + (o->Vfrom - o->Vto) * c);
    if (!slide && o->turnable && phase < 1) face_move(*o);
    if (frame.ended) {
      if (slide) o->veloced = false;
      o->Vfrom = o->Vto;
      if (o->ground_block_activate) ev.add_EV_ground_block_activate(o);
    }
  }
  return frame;
}

}  // namespace

void face_move(obj& o) {
  const eng::Vec3 s = o.start_scale;
  if (o.Vto.x < o.Vfrom.x)
    o.object()->set_local_scale(s);
  else if (o.Vto.x > o.Vfrom.x)
    o.object()->set_local_scale({-s.x, s.y, s.z});
}

void EV_move(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  const MotionFrame frame = play_motion(ev, *game, false);
  if (frame.step) {
    const std::string step = "step_" + std::to_string(ev.world().cosmetic_random().range(1, kStepSounds + 1));
    game->play_sound(step, true, true);
  }
  if (frame.squelch) game->play_sound("bloob_fotstep", true, true);
  if (frame.ended) ev.next_EV();
}

void EV_velocity(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  if (!play_motion(ev, *game, true).ended) return;
  ev.after_velocity();
  ev.next_EV();
}

void events::after_velocity() {
  add_EV("EV_check_gates", true);
  if (G::GAME && G::GAME->cur_level.XEV_MINES && !EV_exist("EV_check_triggers")) add_EV("EV_check_triggers", false);
  if (after_mines_check_aims) {
    add_EV("EV_show_aims", false);
    add_EV("EV_AI_end", false);
  }
}

}  // namespace grimstep
