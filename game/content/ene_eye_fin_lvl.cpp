/*
 * Queues the finale when the steered eye stands on the trigger's cell, then plays it frame by
 * frame on the phase kept in the event's record. The eye is looked up again each frame through the
 * current level's script; without one, the steps that move it are skipped, while the sounds and
 * the closing call still come.
 */
#include "game/content/ene_eye_fin_lvl.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/content/scene_steps.h"
#include "game/content/trigger.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/progress/player.h"

namespace grimstep {

namespace {

constexpr float kSinks = 0.55f;
constexpr float kGone = 0.7f;
constexpr float kFinish = 1;
// The drain's pulse runs seven times as fast as the eye's bob.
constexpr float kPulseSpeed = 7;
constexpr float kPulseStrength = 0.3f;

obj* steered_eye() {
  level* script = G::GAME ? G::GAME->cur_level.lvl.get() : nullptr;
  return script ? script->controlable_ene.get() : nullptr;
}

}  // namespace

void EV_ene_eye_fin_lvl(events& ev) {
  G* game = G::GAME;
  if (!game) return;
  const events::record rec = ev.EV;
  const float p0 = rec->phase;
  rec->phase += ev.world().time().delta;
  const float p = rec->phase;
  obj* eye = steered_eye();
  const eng::Curve& bob = game->curves.ene_eye_fin_lvl;

  if (p0 == 0) {
    hide_ui_groups();
    if (eye) {
      stretch(eye);
      if (ene* e = eye->object()->get_component<ene>()) e->set_frame(e->anim.walk);
    }
    game->play_sound("throwing", true, true);
  }
  if (crossed(p0, kSinks, p)) game->play_sound("tube");
  // The height is added to the eye's cell, not to its last position, so the bob cannot build up
  // from frame to frame.
  if (eye) eye->object()->set_position(eye->Vto + eng::Vec3{0, 0, bob.evaluate(p)});
  if (eye && p >= kGone) {
    if (eye->object()->active_self()) eye->object()->set_active(false);
    if (Fobj* drain = game->get_Fobj(eye->Vto)) {
      // At phase 0.8 the curve is read at 0.7, and from phase 1.7 on it is read at 7, so the drain
      // then holds one width.
      const float b = 1 + kPulseStrength * bob.evaluate(kPulseSpeed * eng::clamp01(p - kGone));
      drain->object()->set_local_scale({b, 1, b});
    }
  }
  if (crossed(p0, kFinish, p) && G::PL) G::PL->check_rate_before_fin_screen();
}

// A level trigger's action: the steered eye has reached this trigger's cell.
void trigger::ene_eye_check_fin_lvl() {
  obj* eye = steered_eye();
  if (eye && obj_on_cell() == eye && G::EV) G::EV->add_EV("EV_ene_eye_fin_lvl", false);
}

}  // namespace grimstep
