/*
 * Handles queued events that poison the square around a point, turn the enemies caught there into
 * eyes and pick the eye to steer. The burst gathers its enemies in its first frame and passes them
 * to the morph event, which holds them in E_list and replaces them partway through. Both keep
 * their progress in the record's phase, while the check finishes in one call.
 */
#include "game/actors/eye_poison.h"

#include <cmath>
#include <vector>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

constexpr eng::Vec3 kWaveHeight{0, 1, 0};
constexpr eng::Vec3 kTrailDepth{0, 1.75f, 0};
// The burst reaches the 3 by 3 square around its centre.
constexpr float kReach = 1.5f;
constexpr float kBurstLasts = 0.4f;

// The morph: a growing shiver, the enemies' pushed look and sound, a flame,
// then the eye.
constexpr float kShiverUntil = 0.5f;
constexpr float kStartles = 0.1f;
constexpr float kBurns = 0.25f;
constexpr float kTurns = 0.5f;
constexpr float kMorphLasts = 0.75f;

// Side cells an eye needs free of fixed things to be steered.
constexpr int kSides = 4;

// Distances use Vto, the cell a body is headed for, so a sliding enemy counts where it will land.
// A neighbour 1 cell away is inside the reach of 1.5, one 2 cells away is not.
bool caught(const ene& e, eng::Vec3 centre) {
  const obj* body = e.OBJ.get();
  return body && body->npc < 0 && e.object()->active_in_hierarchy() && !body->hide_from_get_obj &&
         std::abs(body->Vto.x - centre.x) < kReach && std::abs(body->Vto.z - centre.z) < kReach &&
         body->name != kind::victim_ene;
}

// The enemy leaves the grid before the eye is added, because both use the cell in Vto.
void become_eye(G& game, ene& e, obj& body) {
  body.life = 0;
  game.grid_lift_obj(&body);
  game.world().destroy(e.object());
  if (eng::Object* eye = game.add_obj("eye", body.Vto))
    if (obj* o = eye->get_component<obj>()) o->switch_stretch = 1;
  game.add_effect("bang_eye_small", body.Vto + kEyeBurstHeight, kEyeBurstSmallSparks);
}

// Fixed things on the side cells of the eye: four of them wall it in.
bool walled_in(G& game, const obj& eye) {
  int fixed = 0;
  for (const eng::Vec3 side :
       {eng::Vec3(1, 0, 0), eng::Vec3(-1, 0, 0), eng::Vec3(0, 0, 1), eng::Vec3(0, 0, -1)}) {
    const obj* o = game.get_obj(eye.Vto + side, &eye);
    // An empty cell or a moveable thing counts as a way out.
    if (o && !o->moveable) ++fixed;
  }
  return fixed >= kSides;
}

}  // namespace

void EV_eye_poison(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  const events::record rec = ev.EV;
  const bool first = rec->phase == 0;
  rec->phase += ev.world().time().delta;
  if (first) {
    const eng::Vec3 at = rec->V;
    game->add_effect("bang_eye", at + kEyeBurstHeight, kEyeBurstSparks);
    game->add_effect("bang_eye_small", at + kEyeBurstHeight, kEyeBurstSmallSparks);
    game->add_effect("bang_wave", at + kWaveHeight, 1);
    game->add_effect("bloob_trail_eye", at - kTrailDepth, 1);
    game->play_sound("eye_poof", false, true);
    std::vector<eng::Ref<ene>> poisoned;
    for (const eng::Ref<ene>& ref : game->cur_level.ENES)
      if (ene* e = ref.get(); e && caught(*e, at)) {
        e->OBJ->substract_life(0);
        poisoned.emplace_back(e);
      }
    if (!poisoned.empty()) ev.add_EV_eye_poison_morph(poisoned);
  }
  if (rec->phase > kBurstLasts) ev.next_EV();
}

void EV_eye_poison_morph(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  const events::record rec = ev.EV;
  const float p0 = rec->phase;
  rec->phase += ev.world().time().delta;
  const float p = rec->phase;
  // Enemies destroyed since the last frame drop out first, so the loop can dereference every
  // entry; this also clears those that have already become eyes.
  eng::drop_gone(rec->E_list);
  eng::Random& rnd = ev.world().cosmetic_random();
  bool startled = false;
  for (const eng::Ref<ene>& ref : rec->E_list) {
    ene& e = *ref;
    obj* body = e.OBJ.get();
    if (!body) continue;
    if (p < kShiverUntil) {
      const eng::Vec3 shake{rnd.value() - 0.5f, 0, rnd.value() - 0.5f};
      // The phase is the blend weight, so the shiver grows: at 0.1 the body moves a tenth of the
      // way to the random point, at 0.4 four tenths.
      e.object()->set_position(eng::lerp(e.object()->position(), body->Vto + shake, p));
    }
    if (p0 <= kStartles && p > kStartles) {
      body->veloc_anim.invoke();
      startled = true;
    }
    if (crossed(p0, kBurns, p)) game->add_effect("burn_eye", body->Vto + kEyeBurstHeight, 1);
    if (crossed(p0, kTurns, p)) become_eye(*game, e, *body);
  }
  if (startled) game->play_sound("eye_born", false, true);
  if (p > kMorphLasts) ev.next_EV();
}

void EV_check_ENES_EYE(events& ev) {
  G* game = G::GAME;
  if (!game || game->cur_level.heroS) {
    ev.next_EV();
    return;
  }
  G::_level& lv = game->cur_level;
  eng::drop_gone(lv.ENES_EYE);
  // Without a level script no eye is marked for steering, and running out of eyes loses the level.
  level* script = lv.lvl.get();
  if (!lv.ENES_EYE.empty()) {
    for (const eng::Ref<obj>& eye : lv.ENES_EYE) {
      // Assigned before the test, so the last eye stays chosen when all are walled in; if just the
      // first is, the second is taken.
      if (script) script->controlable_ene = eye;
      if (!walled_in(*game, *eye)) break;
    }
  } else if ((!script || !script->dont_dead_if_no_hero) && !ev.EV_exist("EV_show_dead_screen")) {
    // Eyes that die together each queue a check; the player loses once.
    game->hero_dead();
  }
  ev.next_EV();
}

}  // namespace grimstep
