/*
 * Plays the pounce as one queued event driven by the record's phase. The first frame fixes the
 * landing cell, the flight runs until phase 1.2, land then settles sucker and target once, and a
 * short pause ends the event. The sucker is destroyed at the landing, so the cinematic flag is
 * kept in the record.
 */
#include "game/actors/sucker.h"

#include <string>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/actors/eye_poison.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/move_events.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

// Phase units per second: the flight, and the quicker pause after landing.
constexpr float kJumpSpeed = 3;
// The flight lasts 1.2 / 3 = 0.4 s and the pause (2 - 1.2) / 4 = 0.2 s, give or take a frame.
constexpr float kLandedSpeed = 4;
constexpr float kLands = 1.2f;
constexpr float kEnds = 2;
// The jump rises along this line, scaled by `sucker_jump`.
constexpr eng::Vec3 kJumpLine{0, 1, 1};
constexpr eng::Vec3 kBlobHeight{0, 1, 0};
constexpr int kBlobs = 10;

// The sucker comes down on the landing cell: it dies, and swallows the
// target unless the target is poisonous.
void land(G& game, ene& sucker, obj& body) {
  game.grid_remove_obj(body.Vfrom, &body);
  const eng::Vec3 landing = body.Vto;
  obj* tgt = sucker.target_obj();
  const bool poisonous = tgt && tgt->eye_poison;
  if (poisonous) {
    tgt->switch_stretch = 1;
    game.add_effect("bang_eye_small", tgt->Vto + kEyeBurstHeight, kEyeBurstSmallSparks);
    game.add_effect("bang_eye", tgt->Vto + kEyeBurstHeight, kEyeBurstSparks);
  } else if (tgt && tgt->life_enable) {
    // A victim's on_destroy reports its death only when life is at or below 0.
    tgt->life = 0;
    if (tgt->AUV && tgt->AUV->MR) tgt->AUV->MR->visible = false;
  }
  const std::string morph = sucker.sucker_morph ? sucker.sucker_morph->name() : std::string();
  game.world().destroy(sucker.object());
  if (poisonous) return;
  if (tgt) {
    // The target leaves the grid before the new object is added on the same cell.
    game.grid_lift_obj(tgt);
    game.world().destroy(tgt->object());
  }
  if (eng::Object* created = game.add_obj(morph, landing))
    if (obj* o = created->get_component<obj>()) o->switch_stretch = 1;
  game.add_effect("kill_blob", landing + kBlobHeight, kBlobs);
}

}  // namespace

void EV_sucker_morphing(events& ev) {
  G* game = G::GAME;
  const events::record rec = ev.EV;
  ene* sucker = rec->E.get();
  obj* body = sucker ? sucker->OBJ.get() : nullptr;
  if (!game) {
    ev.next_EV();
    return;
  }
  if (rec->phase == 0) {
    if (!body || !sucker->target_obj()) {
      // Without a target the move is cancelled, and a cinematic still gets its closing event.
      if (body) body->Vto = body->Vfrom;
      if (sucker && sucker->cinematic) ev.add_EV_end_cinematic(sucker);
      ev.next_EV();
      return;
    }
    rec->B = sucker->cinematic;  // remembered: the sucker is gone by the end
    body->Vto = sucker->target_obj()->Vto;
    sucker->set_frame(sucker->anim.attack);
    game->play_sound(sucker->anim.attack_sound, false, false);
  }
  const float p0 = rec->phase;
  // The speed follows the phase before the step, so the frame that crosses 1.2 still runs at
  // flight speed.
  rec->phase += (p0 >= kLands ? kLandedSpeed : kJumpSpeed) * ev.world().time().delta;
  const float p = rec->phase;
  // Skipped once the sucker is gone; the phase still runs on, so the event ends and the queue
  // moves.
  if (sucker && body) {
    // The clamp keeps the sucker at the landing cell from phase 1 on, while the height curve gets
    // the unclamped phase.
    const eng::Vec3 flight = eng::lerp(body->Vfrom, body->Vto, eng::clamp01(p));
    sucker->object()->set_position(flight + kJumpLine * game->curves.sucker_jump.evaluate(p));
    if (p < 1 && body->turnable) face_move(*body);
    if (crossed(p0, kLands, p)) land(*game, *sucker, *body);
  }
  if (p <= kEnds) return;
  if (rec->B) ev.add_EV_end_cinematic(rec->E);
  ev.next_EV();
}

}  // namespace grimstep
