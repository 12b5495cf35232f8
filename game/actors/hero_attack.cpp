#include "game/actors/hero_attack.h"

#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/explosions.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

// Moments of a shot or a throw, in seconds of the event's phase: the sound,
// the muzzle flash, the hit. The event ends once the hit has happened.
constexpr float kFireSound = 0.1f;
constexpr float kMuzzleFlash = 0.2f;
constexpr float kHit = 0.3f;
// The powered jetpack lands early with a smash; the flame dies before landing.
constexpr float kSmashFrom = 0.85f;
constexpr float kFlameUntil = 0.9f;
constexpr float kFlameFramesPerSecond = 20;
constexpr float kSmashShake = 2;
constexpr int kPoweredShotDamage = 2;
constexpr int kBurnBursts = 5;
// Where the muzzle is, on the side the hero faces, and where bursts rise.
constexpr float kMuzzleAhead = -0.45f;
constexpr eng::Vec3 kAbove{0, 1, 0};
constexpr eng::Vec3 kBurnGlow{0.05f, 1.75f, 0.3f};
constexpr eng::Vec3 kBurnFlame{0.05f, 1, 0.3f};
constexpr eng::Vec3 kJetpackLift{0, 1, 1};

bool powered(const hero::_item& it, hero_item which) {
  return it.modifer == power_up_name(which) && it.modifer_count > 0;
}

// What a frame of the attack needs: the game, the hero, its body and the
// item in use, and the phase before and after this frame.
struct Attack {
  events& ev;
  G& game;
  hero& h;
  obj& body;
  hero::_item& item;
  float p0;
  float phase;

  // The phase passed t in this frame.
  bool crossed(float t) const { return p0 < t && t <= phase; }
};

// Knocks `o` one cell away from the hero when the cell behind it is free.
bool knock_away(G& game, const obj& body, obj& o) {
  const eng::Vec3 d = G::get_arrow((o.Vto - body.Vto).normalized());
  const eng::Vec3 next = o.Vto + d;
  if (game.out_of_world(next) || game.get_obj(next)) return false;
  game.grid_lift_obj(&o);
  o.Vfrom = o.Vto;
  o.Vto = next;
  o.veloced = true;
  game.grid_add_obj(next, &o);
  return true;
}

// A shotgun hit on the object on the target cell.
void shoot(Attack& a, eng::Vec3 at) {
  G& game = a.game;
  game.add_effect("gilz", a.body.object()->position() + kAbove, 1);
  if (hero::_item* gun = a.h.item(hero_item::shotgun)) gun->skip_reload = true;
  const bool power_up = powered(a.item, hero_item::shotgun);
  obj* o = game.get_obj(at);
  if (o && o->life_enable) {
    if (power_up) {
      o->substract_life(kPoweredShotDamage);
      // The slide runs first, then the life check.
      const bool knocked = o->velocable && knock_away(game, a.body, *o);
      a.ev.add_EV_check_npc_lifes(true);
      if (knocked) a.ev.add_EV("EV_velocity", true);
    } else {
      o->substract_life(1);
      a.ev.add_EV_check_npc_lifes(true);
    }
    if (o->burnable && !o->burning) {
      if (o->life < 1)
        for (int i = 0; i < kBurnBursts; ++i) {
          game.add_effect("burning_glow", at + kBurnGlow, 1);
          game.add_effect("burning", at + kBurnFlame, 1);
        }
      game.play_sound("burning_start", true, true);
      o->burning = true;
      o->skip_burning_dmg = true;
    }
  }
  a.h.add_item_count(hero_item::shotgun, -1);
}

// A grenade lands on the target cell: an explosion, or the power-up's poison.
void throw_grenade(Attack& a, eng::Vec3 at) {
  if (powered(a.item, hero_item::grenade))
    a.ev.add_EV_eye_poison(at, true);
  else
    a.ev.add_EV_bang(at, true);
  a.h.add_item_count(hero_item::grenade, -1);
  if (const hero::_item* it = a.h.current_item(); it && it->count < 1) a.game.set_hero_item(0);
}

// Shotgun and grenade: sound, muzzle flash, then the hit.
void fire(Attack& a, bool shotgun) {
  G& game = a.game;
  const eng::Vec3 at = a.ev.EV->V;
  if (a.crossed(kFireSound)) {
    if (!shotgun)
      game.play_sound("throwing", true, false);
    else if (powered(a.item, hero_item::shotgun))
      game.play_sound("shotgun_fire_pup", true, false);
    else
      game.play_sound("shotgun_fire", true, false);
  }
  if (a.crossed(kMuzzleFlash)) {
    const eng::Vec3 here = a.body.object()->position();
    const float ahead = a.body.object()->local_scale().x * kMuzzleAhead;
    game.add_effect("hero_shoot", here + eng::Vec3{ahead, 1, 0}, 10);
    game.add_effect("hero_shoot2", here + eng::Vec3{ahead, 1, 0}, 3);
    game.add_effect("glow", here + eng::Vec3{ahead, 2, 0}, 3);
  }
  if (a.crossed(kHit)) {
    game.add_effect("dead_effect", at + kAbove, 1);
    if (shotgun)
      shoot(a, at);
    else
      throw_grenade(a, at);
  }
  if (a.phase > kHit) a.ev.next_EV();
}

// The jetpack: the hero leaves the grid, flies over the curve and lands on
// the target cell; powered, it lands early with a smash.
void fly(Attack& a) {
  G& game = a.game;
  obj& body = a.body;
  const events::record rec = a.ev.EV;
  if (a.p0 == 0) {
    game.play_sound("jetpack", true, false);
    game.grid_lift_obj(&body);
    body.Vto = rec->V;
  }
  if (powered(a.item, hero_item::jetpack) && rec->phase > kSmashFrom) {
    rec->phase = 1;
    game.cam_shake = kSmashShake;
    game.add_effect("bang_wave", body.Vto + eng::Vec3{0, 2, 0}, 1);
    game.add_effect("dust_floor", body.Vto + eng::Vec3{0, 1.5f, 0}, 3);
    hero_jetpack_attack(a.ev);
  }
  const float phase = rec->phase;
  body.object()->set_position(eng::lerp(body.Vfrom, body.Vto, game.curves.phase_go.evaluate(phase)) +
                              kJetpackLift * game.curves.jetpack.evaluate(phase));
  if (AnimatedUV* flame = a.h.AUV_jet.get()) {
    flame->object()->set_active(phase < kFlameUntil);
    if (phase < kFlameUntil)
      flame->setframe(static_cast<float>(a.ev.world().time().time) * kFlameFramesPerSecond);
  }
  if (phase < 1) return;
  body.pos2(rec->V);
  a.h.add_item_count(hero_item::jetpack, -1);
  if (const hero::_item* it = a.h.current_item(); it && it->count < 1) game.set_hero_item(0);
  body.switch_stretch = 1;
  a.ev.next_EV();
}

// Faces the target: mirrored in x when it lies to the right.
void face(obj& body, eng::Vec3 at) {
  const eng::Vec3 s = body.start_scale;
  const float x = body.object()->position().x;
  if (at.x < x)
    body.object()->set_local_scale(s);
  else if (at.x > x)
    body.object()->set_local_scale({-s.x, s.y, s.z});
}

}  // namespace

void EV_hero_attak(events& ev) {
  G* game = G::GAME;
  hero* h = game ? game->cur_level.heroS.get() : nullptr;
  obj* body = h ? h->OBJ.get() : nullptr;
  hero::_item* it = h ? h->current_item() : nullptr;
  if (!body || !it) {
    ev.next_EV();
    return;
  }
  const events::record rec = ev.EV;
  const float p0 = rec->phase;
  rec->phase += ev.world().time().delta;
  Attack a{ev, *game, *h, *body, *it, p0, rec->phase};
  face(*body, rec->V);
  if (body->AUV) body->AUV->setframe(it->use.evaluate(rec->phase));
  const std::optional<hero_item> which = it->kind();
  if (which == hero_item::jetpack)
    fly(a);
  else if (which == hero_item::shotgun || which == hero_item::grenade)
    fire(a, which == hero_item::shotgun);
  else
    ev.next_EV();
}

void hero_jetpack_attack(events& ev) {
  G* game = G::GAME;
  hero* h = game ? game->cur_level.heroS.get() : nullptr;
  obj* body = h ? h->OBJ.get() : nullptr;
  if (!body) return;
  game->play_sound("wall_break", false, true);
  // The hero and the victims are spared; everything else is hit once a turn.
  const blast_result smash = blast_square(body->Vto, {.spare_friends = true});
  // They run as the slide, the chain explosions, then the life check.
  ev.add_EV_check_npc_lifes(true);
  if (smash.chain) ev.add_EV("EV_bangs_on_death", true);
  if (smash.moved) ev.add_EV("EV_velocity", true);
}

}  // namespace grimstep
