#include "game/actors/explosions.h"

#include <algorithm>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// Lives a blast takes, and a burn each turn.
constexpr int kBlastDamage = 2;
constexpr int kBurnDamage = 1;
// Seconds between the blasts of a chain, so the push and the first blast are seen.
constexpr float kChainPause = 0.2f;
// The sign appears half way through its second.
constexpr float kSignShows = 0.5f;
constexpr float kSignLasts = 1;
constexpr eng::Vec3 kSignMark{0, 1, 0.5f};
constexpr float kBlastShake = 0.5f;

// Every blast centre is reported to the second boss, which falls when hit.
void report_to_boss2(G& game, eng::Vec3 pos) {
  const level* script = game.cur_level.lvl.get();
  if (script && script->BOSS2) signals().boss_blast.emit(*script->BOSS2, pos);
}

// Broken floor gives way in its own check; a mine not yet set off goes up
// in the same chain, before anyone moves again, so that a blast next to a
// mine reads as one explosion.
void set_off_floor(G& game, eng::Vec3 cell) {
  Fobj* floor = game.get_Fobj(cell);
  if (!floor) return;
  if (floor->name == kind::broken_place) {
    floor->check = true;
  } else if (floor->name == kind::mine && !floor->check) {
    if (G::EV) G::EV->add_EV_mine_bang(floor->object(), true);
    floor->check = true;
  }
}

// Once per object per turn: two lives, and fire for what burns.
void hurt(obj& o, blast_result& out) {
  if (o.skip_dmg) return;
  o.skip_dmg = true;
  if (o.life_enable) {
    o.substract_life(kBlastDamage);
    if (o.bang_on_death && o.life <= 0) out.chain = true;
  }
  if (o.burnable) o.burning = true;
}

void push(G& game, obj& o, eng::Vec3 dir, blast_result& out) {
  if (!o.velocable || o.veloced) return;
  const eng::Vec3 next = o.Vto + dir;
  if (game.out_of_world(next)) return;
  const obj* behind = game.get_obj(next, &o);
  const bool onto_hole = behind && o.name == kind::ground_block && behind->name == kind::hole;
  if (behind && !onto_hole) return;
  o.Vfrom = o.Vto;
  o.Vto = next;
  o.veloced = true;
  game.grid_move_obj(o.Vfrom, o.Vto, &o);
  if (onto_hole) o.ground_block_activate = true;
  out.moved = true;
}

// Takes an exploding object off the board; it is destroyed at the end of the frame.
void blow_up(G& game, obj& o) {
  game.grid_lift_obj(&o);
  game.world().destroy(o.object());
}

}  // namespace

blast_result blast_square(eng::Vec3 centre, blast_rules rules) {
  blast_result out;
  G* game = G::GAME;
  if (!game) return out;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz) {
      const eng::Vec3 offset{static_cast<float>(dx), 0, static_cast<float>(dz)};
      const eng::Vec3 cell = centre + offset;
      if (!game->out_of_world(cell)) set_off_floor(*game, cell);
      obj* o = game->get_obj(cell);
      if (!o) continue;
      if (!(rules.spare_friends && o->npc > 0)) hurt(*o, out);
      if ((dx == 0) == (dz == 0)) continue;  // the centre and the corners are not pushed
      const eng::Vec3 away = rules.push_along_offset ? offset : (o->Vto - centre).normalized();
      push(*game, *o, G::get_arrow(away), out);
    }
  return out;
}

void bang_effect(eng::Vec3 pos) {
  G* game = G::GAME;
  if (!game) return;
  game->add_effect("bang", pos + eng::Vec3{0, 2.5f, 0}, 6);
  game->add_effect("bang_small", pos + eng::Vec3{0, 2.5f, 0}, 4);
  game->add_effect("bang_trail", pos - eng::Vec3{0, 1, 0}, 1);
  game->add_effect("bang_glow", pos + eng::Vec3{0, 1.25f, 0}, 5);
  game->add_effect("bang_wave", pos + eng::Vec3{0, 1, 0}, 1);
  game->cam_shake += kBlastShake;
}

void EV_bang(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  const eng::Vec3 centre = ev.EV->V;
  report_to_boss2(*game, centre);
  game->play_sound("bang", false, true);
  bang_effect(centre);
  const blast_result blast = blast_square(centre);
  // Inserted last first: the slide, then the chain, then the life check.
  ev.add_EV_check_npc_lifes(true);
  if (blast.chain) ev.add_EV("EV_bangs_on_death", true);
  if (blast.moved) ev.add_EV("EV_velocity", true);
  ev.next_EV();
}

void EV_bangs_on_death(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  const events::record rec = ev.EV;
  rec->phase = std::min(1.0f, rec->phase + ev.world().time().delta);
  if (rec->phase <= kChainPause) return;

  // Poison explosives are left to the life check.
  std::vector<obj*> dead;
  for (const eng::Ref<obj>& ref : game->cur_level.OBJS)
    if (obj* o = ref.get(); o && o->life_enable && o->life <= 0 && o->bang_on_death && !o->eye_poison)
      dead.push_back(o);
  if (!dead.empty()) game->play_sound("bang", false, true);

  // They all leave the board first, so that no blast of this round finds
  // another of them.
  std::vector<eng::Vec3> centres;
  for (obj* o : dead) {
    centres.push_back(o->object()->position());
    blow_up(*game, *o);
  }
  blast_result round;
  for (const eng::Vec3 at : centres) {
    report_to_boss2(*game, at);
    bang_effect(at);
    const blast_result blast = blast_square(at, {.push_along_offset = true});
    round.chain = round.chain || blast.chain;
    round.moved = round.moved || blast.moved;
  }
  // The life check queued with the first explosion runs after the whole chain.
  if (round.chain) ev.add_EV("EV_bangs_on_death", true);
  if (round.moved) ev.add_EV("EV_velocity", true);
  ev.next_EV();
}

void EV_check_burning(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  const std::vector<eng::Ref<obj>>& explosives = game->cur_level.ALL_BNG_ON_DEATH;
  for (const eng::Ref<obj>& ref : explosives) {
    obj* o = ref.get();
    if (!o || !o->burning) continue;
    // Caught fire this turn: the burning starts to hurt next turn.
    if (o->skip_burning_dmg)
      o->skip_burning_dmg = false;
    else
      o->substract_life(kBurnDamage);
  }
  const bool any_dead =
      std::any_of(explosives.begin(), explosives.end(), [](const eng::Ref<obj>& o) { return o && o->life <= 0; });
  if (any_dead) {
    // The explosions run first, then the life check.
    ev.add_EV_check_npc_lifes(true);
    ev.add_EV("EV_bangs_on_death", true);
  }
  ev.next_EV();
}

void EV_show_sign(events& ev) {
  const events::record rec = ev.EV;
  const float p0 = rec->phase;
  rec->phase += ev.world().time().delta;
  if (p0 < kSignShows && rec->phase >= kSignShows && G::GAME) {
    G::GAME->add_effect(rec->ST1, rec->V + kSignMark, 1);
    G::GAME->play_sound("victim_find_target", true, false);
  }
  if (rec->phase > kSignLasts) ev.next_EV();
}

}  // namespace grimstep
