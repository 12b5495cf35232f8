/*
 * Runs one enemy's turn in two halves around the board's move. start_phase refreshes the alarm,
 * then either patrols, chases or marks an attack, and books the destination cell in the grid;
 * end_phase queues the marked attack or looks for targets again. The halves share `alarmed`,
 * `target`, `wait_attak`, `wait_alarm` and `skip_end_phase`, so start_phase has to come first in a
 * turn. Movement is only decided here, as a new Vto on the grid object, while walk_anim and
 * veloc_anim pick frames from the phase of the running event.
 */
#include "game/actors/ene.h"

#include <cmath>
#include <optional>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/boss_ref_codec.h"
#include "game/actors/hero.h"
#include "game/actors/walk_squash.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

// A target this close along both axes keeps the alarm from running out.
constexpr float kKeepAlarmReach = 3.1f;
// At 2 the alarm outlives the next check (2 to 1), so a target that steps out of reach is dropped
// one check later, not at once.
constexpr int kKeptAlarm = 2;
// Spotting looks this far past the alarm range (cells are whole numbers).
constexpr float kSpotSlack = 0.1f;
// The path that spots a target may be this much longer than the range.
constexpr int kSpotPathSlack = 2;
// A target nearer than this may be approached straight, half of the time.
constexpr float kDirectReach = 6;
// Lining up with the target: its row or column is one cell off.
constexpr float kLineUpMin = 0.2f;
// Both bounds are exclusive: an offset of 1 cell qualifies, 0 (already lined up) and 2 do not.
constexpr float kLineUpMax = 1.2f;
constexpr int kChaseSearchDepth = 10;
// A patrol goal this close is reached.
constexpr float kGoalReached = 0.5f;
// The walk frame shows in the middle of a step, the pushed frame until the
// slide is nearly over.
constexpr float kWalkFrom = 0.2f;
constexpr float kWalkUntil = 0.8f;
constexpr float kPushedUntil = 0.9f;
// Per second: how fast the camera closes on a cinematic enemy.
constexpr float kCinematicFollow = 3;
constexpr eng::Vec3 kAlarmMark{0, 1, 0};
constexpr eng::Vec3 kTrailDepth{0, 1.75f, 0};

// Whether two positions lie within `reach` of each other along x and along z.
bool within_square(eng::Vec3 a, eng::Vec3 b, float reach) {
  // Height is ignored and the corners count: with a reach of 3.1, a target 3 cells off along both
  // axes is inside, one 4 cells off along either is not.
  return std::abs(a.x - b.x) < reach && std::abs(a.z - b.z) < reach;
}

bool shown(const eng::Renderer& r) { return r.visible && r.object()->active_in_hierarchy(); }

}  // namespace

void ene::_anim::reflect(eng::Reflector<_anim>& r) {
  r.field("stay", &_anim::stay)
      .field("fall", &_anim::fall)
      .field("walk", &_anim::walk)
      .field("veloc", &_anim::veloc)
      .field("attack", &_anim::attack)
      .field("attack_sound", &_anim::attack_sound)
      .field("attack_curve", &_anim::attack_curve)
      .field("attack_speed", &_anim::attack_speed)
      .field("start_attack_time", &_anim::start_attack_time)
      .field("attak_effect", &_anim::attak_effect);
}

void ene::reflect(eng::Reflector<ene>& r) {
  r.field("ignore_teleports_in_astar", &ene::ignore_teleports_in_astar)
      .field("cinematic", &ene::cinematic)
      .field("fall_rnd_place", &ene::fall_rnd_place)
      .field("alarmed", &ene::alarmed)
      .field("target", &ene::target)
      .field("alarm_range", &ene::alarm_range)
      .field("patrol_range", &ene::patrol_range)
      .field("use_patrol_range", &ene::use_patrol_range)
      .field("floating_patrol_range", &ene::floating_patrol_range)
      .field("OBJ", &ene::OBJ)
      .field("wait_attak", &ene::wait_attak)
      .field("wait_alarm", &ene::wait_alarm)
      .field("AIM", &ene::AIM)
      .field("bang_attak", &ene::bang_attak)
      .field("sucker_morph", &ene::sucker_morph)
      .field("damage", &ene::damage)
      .field("shooting_aiming", &ene::shooting_aiming)
      .field("show_after", &ene::show_after)
      .field("isboss", &ene::isboss)
      .field("skip_end_phase", &ene::skip_end_phase)
      .field("anim", &ene::anim)
      .field("dead_trail", &ene::dead_trail)
      .method("walk_anim", &ene::walk_anim)
      .method("veloc_anim", &ene::veloc_anim);
}

obj* ene::target_obj() const { return target ? target->get_component<obj>() : nullptr; }

bool ene::plain_enemy() const { return show_after.empty() && !isboss; }

// Without a camera root no enemy counts as far, so they all take their turns.
bool ene::far_from_camera() const {
  if (!G::CamRoot) return false;
  const eng::Vec3 off = object()->position() - G::CamRoot->position();
  return std::abs(off.x) > kActiveRange || std::abs(off.z) > kActiveRange;
}

void ene::on_start() {
  G* game = G::GAME;
  if (!game) return;
  G::_level& lv = game->cur_level;
  add_once(lv.ENES, this);
  OBJ = object()->get_component<obj>();
  if (OBJ) OBJ->is_ene = this;
  if (AIM) {
    // Until here AIM points at the shared template. The copy is placed under the enemy's parent,
    // not under the enemy, so it does not vanish with the enemy and on_destroy has to remove it.
    eng::Object* copy = world().instantiate(*AIM->object(), object()->position(), object()->parent());
    copy->set_active(false);
    AIM = copy->get_component<aim>();
    AIM->npc = -1;
    AIM->root = object();
    add_once(lv.AIMS, AIM.get());
  }
  eng::drop_gone(show_after);
  if (!show_after.empty() && OBJ) {
    OBJ->hide_from_get_obj = true;
    OBJ->enable_meshrender(false);
  }
}

void ene::on_update() {
  obj* body = OBJ.get();
  if (!cinematic || !show_after.empty() || !body || !G::CamRoot || body->hit_meshs.empty()) return;
  const eng::Renderer* mesh = body->hit_meshs.front().get();
  if (!mesh || !shown(*mesh)) return;
  // The camera covers a share of the remaining distance each frame, 0.05 of it at a delta of 1/60
  // s. The clamp keeps a frame longer than a third of a second from overshooting.
  const float t = eng::clamp01(kCinematicFollow * world().time().delta);
  G::CamRoot->set_position(eng::lerp(G::CamRoot->position(), body->Vto, t));
}

void ene::on_destroy() {
  G* game = G::GAME;
  if (!game) return;
  const obj* body = OBJ.get();
  // An enemy can also be destroyed with lives left; the trail and the end of the cinematic queued
  // here are for real deaths only.
  const bool dead = body && body->life <= 0;
  if (cinematic && dead && G::EV && !G::EV->EV_exist("EV_end_cinematic")) G::EV->add_EV_end_cinematic(this);
  if (dead) game->add_effect(dead_trail, object()->position() - kTrailDepth, 1);
  remove_from(game->cur_level.ENES, this);
  // The copy goes with its enemy, or it would go on marking cells around
  // an enemy that is no more.
  if (AIM && AIM->object() && !AIM->object()->is_template()) {
    // The template test above matters when on_start returned before making the copy: AIM is then
    // still the template other enemies are built from.
    remove_from(game->cur_level.AIMS, AIM.get());
    world().destroy(AIM->object());
  }
}

void ene::set_frame(int frame) {
  if (OBJ && OBJ->AUV) OBJ->AUV->setframe(static_cast<float>(frame));
}

void ene::start_phase() {
  G* game = G::GAME;
  obj* body = OBJ.get();
  if (!game || !body) return;
  // Stored rather than asked again in end_phase, so that a camera moving in between cannot split
  // the turn into a skipped and a played half.
  skip_end_phase = far_from_camera();
  const hero* h = game->cur_level.heroS.get();
  const bool hero_broke_door = h && h->hit_door;
  if (skip_end_phase || body->skip_this_AI) return;
  if (show_after.empty() && isboss) signals().boss_turn_started.emit(*isboss);
  if (!plain_enemy()) return;
  // This flag holds back calm enemies only; one already alarmed goes on with its turn.
  if (game->skip_AI_start && alarmed <= 0) return;

  if (AIM) {
    AIM->object()->set_active(false);
    if (!hero_broke_door) check_alarm();
  }
  // The marker must be moved and shown before check_aimed below, which judges the target against
  // the cell the enemy stands on now, before its step.
  if (alarmed > 0 && AIM) {
    AIM->object()->set_position(object()->position());
    AIM->show_aim();
  }

  if (alarmed == 0) {
    go_patrol();
  } else if (AIM && AIM->check_aimed(target.get())) {
    if (sucker_morph && G::EV) G::EV->add_EV_sucker_morphing(this);
    // Only a note for end_phase, which queues the attack once the board has moved.
    wait_attak = true;
  } else {
    wait_attak = false;
    chase();
  }

  if (game->out_of_world(body->Vto)) body->Vto = body->Vfrom;
  // The cell is taken at once, so enemies deciding later this turn find it occupied and do not
  // step onto it.
  if (body->Vto != body->Vfrom) game->grid_move_obj(body->Vfrom, body->Vto, body);
}

void ene::chase() {
  obj* tgt = target_obj();
  if (!tgt) {
    // The target went between the alarm check and the step (a door broken
    // this turn skips the check): nothing to chase.
    OBJ->Vto = OBJ->Vfrom;
    return;
  }
  bool direct = shooting_aiming;
  if (!direct)
    direct = world().random().range(0, 2) == 0 &&
             eng::distance(object()->position(), target->position()) < kDirectReach;
  if (direct)
    chase_direct(*tgt);
  else
    chase_by_path(*tgt);
}

// Tries the cell towards the target, then one random neighbour, and stays put when both are
// occupied.
void ene::chase_direct(const obj& tgt) {
  G& game = *G::GAME;
  obj& body = *OBJ;
  const eng::Vec3 here = object()->position();
  eng::Vec3 dir = (tgt.Vfrom - here).normalized();
  if (shooting_aiming) {
    // Step into the target's row or column, so that the aim's straight
    // lines reach it: along x when its column is one cell off, along z
    // (which wins) when its row is.
    const eng::Vec3 to = tgt.Vto - here;
    // Measured to the target's Vto, where it is going. With an offset of (1, 0, 4) only x is one
    // cell off, so the enemy steps along x into the target's column; with (1, 0, 1) the next line
    // overrides this and it steps along z.
    if (std::abs(to.x) < kLineUpMax && std::abs(to.x) > kLineUpMin) dir = eng::Vec3(to.x, 0, 0).normalized();
    if (std::abs(to.z) < kLineUpMax && std::abs(to.z) > kLineUpMin) dir = eng::Vec3(0, 0, to.z).normalized();
  }
  const eng::Vec3 step = body.Vfrom + G::get_arrow(dir);
  if (!game.get_obj(step, &body)) {
    body.Vto = step;
    return;
  }
  const eng::Vec3 aside = body.Vfrom + G::rnd_arrow();
  body.Vto = game.get_obj(aside, &body) ? body.Vfrom : aside;
}

void ene::chase_by_path(obj& tgt) {
  G& game = *G::GAME;
  obj& body = *OBJ;
  const eng::Vec3 next = game.astar(body.Vfrom, &tgt, kChaseSearchDepth, ignore_teleports_in_astar);
  // An x of -1 or below is taken as "no path". A next cell that is occupied also leaves the enemy
  // where it is.
  body.Vto = next.x > -1 && !game.get_obj(next, &body) ? next : body.Vfrom;
}

void ene::go_patrol() {
  G* game = G::GAME;
  obj* body = OBJ.get();
  if (!game || !body) return;
  bool stepped = false;
  if (use_patrol_range) {
    eng::Vec3 goal = body->Vstart;
    // Goals lie on a straight arm from the start cell: a range of 2 gives one or two cells along a
    // random arrow. With a range of 0 the enemy walks back to its start cell and waits there.
    if (patrol_range > 0) {
      const eng::Vec3 way = G::rnd_arrow();
      goal = goal + way * static_cast<float>(world().random().range(1, patrol_range + 1));
    }
    const eng::Vec3 here = object()->position();
    if (eng::distance(goal, here) > kGoalReached) {
      body->Vto = body->Vfrom + G::get_arrow((goal - here).normalized());
      stepped = !game->get_obj(body->Vto, body);
    } else {
      stepped = true;  // at the goal: the enemy stays
    }
  }
  // Reached by free wanderers and by patrols whose way is blocked. There is a single random try;
  // if that cell is taken too, the next line cancels the step.
  if (!stepped) body->Vto = body->Vfrom + G::rnd_arrow();
  if (game->get_obj(body->Vto, body)) body->Vto = body->Vfrom;
}

// Each call takes one off a running alarm, and a turn can call this from start_phase, end_phase
// and after_hider, so the count falls per check.
void ene::check_alarm() {
  G* game = G::GAME;
  obj* body = OBJ.get();
  if (!game || !body) return;
  const int old = alarmed;
  if (alarmed > 0) {
    --alarmed;
    // Dropped before the search, so the same target can be spotted afresh below, this time by the
    // full range and path test, which restarts the alarm and its cue.
    if (alarmed <= 0) target = nullptr;
  }
  const eng::Vec3 here = object()->position();
  for (const eng::Ref<obj>& ref : game->cur_level.ENE_TARGETS) {
    obj* candidate = ref.get();
    if (!candidate) continue;
    bool chosen = false;
    if (const obj* current = target_obj()) {
      // Once there is a target, a rival only has to be strictly nearer; range and path are not
      // tested, and a tie keeps the current one.
      chosen = eng::distance(candidate->Vto, here) < eng::distance(current->Vto, here);
    } else {
      // With an alarm range of 3 the square reaches 3.1, which takes in the third cell, and the
      // path may be up to 5 long, leaving room for a small detour.
      const float reach = static_cast<float>(alarm_range) + kSpotSlack;
      chosen = within_square(candidate->object()->position(), here, reach) &&
               game->astar_alarm(here, candidate, alarm_range + kSpotPathSlack, true);
    }
    if (!chosen) continue;
    target = candidate->object();
    // Switching targets during a running alarm neither refills the count nor repeats the cue.
    if (alarmed <= 0) {
      alarmed = kAlarmTurns;
      wait_alarm = true;
    }
  }
  if (alarmed <= 1 && target && within_square(target->position(), here, kKeepAlarmReach)) alarmed = kKeptAlarm;
  // A target destroyed meanwhile ends the alarm whatever the count was.
  if (!target) alarmed = 0;
  // Needs an alarm that was on its last count and was not renewed above; the patrol then centres
  // on the cell the enemy is at or heading for.
  if (old == 1 && alarmed == 0 && floating_patrol_range) body->Vstart = body->Vto;
}

void ene::show_alarm_cue() {
  // The flag carries a spotting from start_phase past the move. If the enemy attacks this turn,
  // end_phase leaves the cue for a later call.
  if (!wait_alarm) return;
  G& game = *G::GAME;
  game.add_effect("red_alarm", object()->position() + kAlarmMark, 1);
  game.play_sound("jelly_alarm", false, true);
  if (OBJ) OBJ->switch_stretch = 1;
  wait_alarm = false;
}

void ene::end_phase() {
  G* game = G::GAME;
  obj* body = OBJ.get();
  if (!game || !body) return;
  if (!skip_end_phase && !body->skip_this_AI) {
    if (show_after.empty() && isboss) signals().boss_turn_ended.emit(*isboss);
    if (plain_enemy()) {
      if (wait_attak) {
        // The target may have gone during the move; then no attack is queued, but the flag is
        // still cleared.
        if (obj* tgt = target_obj(); tgt && G::EV) G::EV->add_EV_ene_attak(this, tgt);
        wait_attak = false;
      } else {
        if (AIM) check_alarm();
        show_alarm_cue();
        if (alarmed > 0 && AIM) AIM->show_aim();
      }
    }
  }
  // Cleared even when the turn was skipped, so the flag costs the enemy one turn only.
  body->skip_this_AI = false;
}

void ene::after_hider() {
  if (!G::GAME || !plain_enemy() || !OBJ) return;
  if (AIM) check_alarm();
  show_alarm_cue();
  if (alarmed > 0 && AIM) AIM->show_aim();
}

void ene::walk_anim() {
  obj* body = OBJ.get();
  if (!body) return;
  squash_walk(*body);
  const std::optional<float> p = head_event_phase();
  // With no phase to read, the standing frame is used: 0.5 shows the walk frame, 0.1 and 0.9 the
  // standing one.
  set_frame(p && *p > kWalkFrom && *p < kWalkUntil ? anim.walk : anim.stay);
}

void ene::veloc_anim() {
  obj* body = OBJ.get();
  if (!body) return;
  const std::optional<float> p = head_event_phase();
  // An enemy with no lives left keeps the pushed frame after the slide instead of standing up
  // again.
  const bool pushed = (p && *p < kPushedUntil) || (body->life_enable && body->life <= 0);
  set_frame(pushed ? anim.veloc : anim.stay);
}

// Only sets the lives; removing the enemies is left to a later life check.
void zero_life_of_non_boss_enemies() {
  if (!G::GAME) return;
  for (const eng::Ref<ene>& e : G::GAME->cur_level.ENES)
    if (e && !e->isboss && e->OBJ) e->OBJ->life = 0;
}

void add_EV_boss_dead(events& queue, eng::Ref<ene> E) {
  zero_life_of_non_boss_enemies();
  auto rec = events::new_record("EV_boss_dead");
  // Read before E is moved into the record on the next line; after that the parameter must not be
  // used.
  if (E) rec->V = E->object()->position() + eng::Vec3(0.5f, 0, 0.5f);
  rec->E = std::move(E);
  rec->hold_cam = true;
  queue.queue_record(std::move(rec), true);
  queue.add_EV_check_npc_lifes(true);
}

}  // namespace grimstep
