#include "game/actors/ene_attack.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// Phases of the attack: the hit, and the end of the lunge.
constexpr float kHitTime = 0.3f;
constexpr float kEndTime = 0.4f;
// The lunge is lifted a little off the floor.
constexpr eng::Vec3 kLungeLift{0, 0.1f, 0};
constexpr eng::Vec3 kHitMark{0, 1, 0};
constexpr int kAttackEffectCount = 10;
// The damage that also knocks the target one cell back.
constexpr int kPushingDamage = 2;

// The attack's record, the enemy and the target of one frame.
struct Strike {
  events& ev;
  events::_events& rec;
  ene& attacker;
  obj& body;  // the attacker's grid object
  float p0;   // the phase before this frame
};

bool crossed(const Strike& s, float t) { return grimstep::crossed(s.p0, t, s.rec.phase); }

void lunge(const Strike& s) {
  const float reach = s.attacker.anim.attack_curve.evaluate(s.rec.phase);
  s.body.object()->set_position(s.body.Vto + s.rec.V * reach + kLungeLift);
}

void back_to_cell(const Strike& s) { s.body.object()->set_position(s.body.Vto); }

void face(const Strike& s, const obj& target) {
  eng::Object* node = s.body.object();
  const eng::Vec3 start = s.body.start_scale;
  if (node->position().x > target.object()->position().x)
    node->set_local_scale(start);
  else if (node->position().x < target.object()->position().x)
    node->set_local_scale({-start.x, start.y, start.z});
}

// Knocks the target one cell away from the attacker when that cell is free;
// the slide plays before the life check.
void knock_back(G& game, const Strike& s, obj& target) {
  const eng::Vec3 dir = G::get_arrow((target.Vto - s.body.Vto).normalized());
  const eng::Vec3 next = target.Vto + dir;
  if (game.out_of_world(next) || game.get_obj(next)) {
    s.ev.add_EV_check_npc_lifes(true);
    return;
  }
  target.Vfrom = target.Vto;
  target.Vto = next;
  target.veloced = true;
  game.grid_move_obj(target.Vfrom, target.Vto, &target);
  s.ev.add_EV_check_npc_lifes(true);
  s.ev.add_EV("EV_velocity", true);
}

void hit(G& game, const Strike& s, obj& target) {
  if (s.attacker.bang_attak) {
    s.ev.add_EV_bang(s.body.Vto, true);
    if (game.cur_level.XEV_HIDERS) s.ev.add_EV("EV_check_hiders", false);
    return;
  }
  s.attacker.set_frame(s.attacker.anim.stay);
  if (!target.life_enable) return;
  target.substract_life(s.attacker.damage);
  if (!target.dead_effect.empty()) game.add_effect(target.dead_effect, target.object()->position() + kHitMark, 1);
  if (s.attacker.damage == kPushingDamage)
    knock_back(game, s, target);
  else
    s.ev.add_EV_check_npc_lifes(true);
}

void play(G& game, const Strike& s, obj& target) {
  const ene::_anim& anim = s.attacker.anim;
  if (s.p0 == 0) {
    s.rec.V = target.Vto - s.body.Vto;
    if (!anim.attack_sound.empty()) game.play_sound(anim.attack_sound, false, false);
    face(s, target);
  }
  if (crossed(s, anim.start_attack_time)) {
    s.attacker.set_frame(anim.attack);
    s.body.switch_stretch = 1;
    if (!anim.attak_effect.empty()) {
      const eng::Vec3 at = s.body.object()->position() +
                           eng::Vec3{s.body.object()->local_scale().x * -0.5f, 1, -0.2f};
      game.add_effect(anim.attak_effect, at, kAttackEffectCount);
    }
  }
  lunge(s);
  if (crossed(s, kHitTime)) hit(game, s, target);
  if (s.rec.phase <= kEndTime) return;
  back_to_cell(s);
  if (s.attacker.cinematic) s.ev.add_EV_end_cinematic(&s.attacker);
  if (s.attacker.bang_attak) s.attacker.world().destroy(s.attacker.object());
  s.ev.next_EV();
}

// The target left the markers (or is gone): the attack breaks off, and a
// lunge already past the hit runs out first.
void break_off(const Strike& s) {
  if (s.rec.phase > kHitTime) {
    lunge(s);
    if (s.rec.phase <= kEndTime) return;
  }
  back_to_cell(s);
  s.ev.next_EV();
}

}  // namespace

void EV_ene_attak(events& ev) {
  events::_events& rec = *ev.EV;
  ene* attacker = rec.E.get();
  obj* body = attacker ? attacker->OBJ.get() : nullptr;
  const float p0 = rec.phase;
  rec.phase += ev.world().time().delta * (attacker ? attacker->anim.attack_speed : 1);
  G* game = G::GAME;
  if (!game || !body) {
    ev.next_EV();
    return;
  }
  if (attacker->isboss) {
    // The first boss's sweep belongs to the boss, which plays it frame by
    // frame; with no boss listening the event ends.
    if (signals().boss_attack_frame.empty())
      ev.next_EV();
    else
      signals().boss_attack_frame.emit(ev, *attacker->isboss);
    return;
  }
  const Strike s{ev, rec, *attacker, *body, p0};
  obj* target = rec.O.get();
  if (target && attacker->AIM && attacker->AIM->check_aimed(target->object()))
    play(*game, s, *target);
  else
    break_off(s);
}

}  // namespace grimstep
