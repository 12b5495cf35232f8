/*
 * Finds what stands under the boss's aim lines, then damages, burns or shoves it and queues the
 * follow-up events. play_sweep runs once per frame, works out the phase before this frame to
 * notice when the hit moment is passed, and calls strike_area at that moment.
 */
#include "game/bosses/boss_strike.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/bosses/boss.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

constexpr eng::Vec3 kHitMark{0, 1, 0};
constexpr eng::Vec3 kBodyMiddle{0.5f, 0.5f, 0.5f};
// The sweep's phases: the spin shows between the first two, hits at the third.
constexpr float kSpinFrom = 0.15f;
constexpr float kSpinUntil = 0.4f;
constexpr float kSweepHits = 0.35f;
constexpr float kSweepEnds = 0.4f;
// Over the 0.25 of phase in which the spin shows, this makes 750 degrees, a little over two turns.
constexpr float kSpinDegreesPerPhase = 3000;
constexpr float kLyingDown = 90;

// Away from the body's middle, seen from the cell; a cell on neither side
// keeps the direction found for the cell before it.
eng::Vec3 away_from(eng::Vec3 middle, eng::Vec3 cell, eng::Vec3 previous) {
  // The z tests come last and win over x: with the middle at x 5.5, z 7.5 and the cell at x 4, z
  // 9, the direction is first -x, then +z.
  eng::Vec3 d = previous;
  if (middle.x > cell.x + 1) d = {-1, 0, 0};
  if (middle.x < cell.x - 1) d = {1, 0, 0};
  if (middle.z > cell.z + 1) d = {0, 0, -1};
  if (middle.z < cell.z - 1) d = {0, 0, 1};
  return d;
}

}  // namespace

void strike_area(events& ev, boss& b) {
  G* game = G::GAME;
  ene* e = b.ENE.get();
  if (!game || !e || !e->AIM) return;
  const eng::Vec3 middle = b.object()->position() + kBodyMiddle;
  obj* own = b.own_obj();
  eng::Vec3 push{};
  bool moved = false;
  for (const aim::_chain& line : e->AIM->chain)
    for (const aim::_chain_part& part : line.GO) {
      if (!part.T) continue;
      const eng::Vec3 cell = G::grid_pos(part.T->position());
      obj* o = game->get_obj(cell);
      if (!o) continue;
      // The damage is limited to npc of zero or more; the burning and the push further down do not
      // look at npc.
      if (o->life_enable && o->npc >= 0) {
        game->add_effect("dead_effect", cell + kHitMark, 1);
        game->play_sound("hit_body", false, true);
        o->substract_life(e->damage);
        if (own && !own->dead_effect.empty())
          game->add_effect(own->dead_effect, b.object()->position() + kHitMark, 1);
      }
      if (o->burnable) {
        o->burning = true;
        o->skip_burning_dmg = true;
      }
      push = away_from(middle, cell, push);
      const eng::Vec3 next = o->Vto + push;
      if ((o->velocable || o->moveable) && push.length() > 0 && !game->out_of_world(next) &&
          !game->get_obj(next)) {
        o->Vfrom = o->Vto;
        o->Vto = next;
        o->veloced = true;
        // Moving the grid entry at once makes the new cell count as taken for the next object in
        // the loop.
        game->grid_move_obj(o->Vfrom, o->Vto, o);
        moved = true;
      }
    }
  // Both go directly behind the running event, so the one added last, the slide, runs first.
  ev.add_EV_check_npc_lifes(true);
  if (moved) ev.add_EV("EV_velocity", true);
}

void play_sweep(events& ev, boss& b) {
  events::_events& rec = *ev.EV;
  ene* e = b.ENE.get();
  G* game = G::GAME;
  if (!e || !game) {
    ev.next_EV();
    return;
  }
  // "EV_ene_attak" has already moved the clock on for this frame.
  const float p0 = rec.phase - ev.world().time().delta * e->anim.attack_speed;
  if (p0 <= 0 && !b.sounds.attack2.empty()) game->play_sound(b.sounds.attack2, true, false);
  if (eng::Object* spin = b.help_mesh.get(); spin && p0 > kSpinFrom && p0 < kSpinUntil) {
    spin->set_active(true);
    spin->set_local_rotation({kLyingDown, rec.phase * kSpinDegreesPerPhase, 0});
  }
  // The hit is tested before the end, so a long frame from 0.3 to 0.45 still strikes before the
  // event is passed on.
  if (crossed(p0, kSweepHits, rec.phase)) {
    b.set_frame(boss::kFrameAttack);
    strike_area(ev, b);
  }
  if (rec.phase > kSweepEnds) {
    if (b.help_mesh) b.help_mesh->set_active(false);
    b.set_frame(boss::kFrameStay);
    ev.next_EV();
  }
}

}  // namespace grimstep
