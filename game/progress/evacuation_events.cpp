#include "game/progress/evacuation_events.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/actors/victim.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/objects/copter_big.h"
#include "game/progress/player.h"

namespace grimstep {

namespace {

// The hero counts as standing on a point this close to it.
constexpr float kOnPoint = 0.1f;

// The reveal: its speed, when the point appears, and when the pan is over.
constexpr float kRevealSpeed = 1.2f;
constexpr float kRevealStart = -0.5f;
constexpr float kRevealShow = 0.7f;
constexpr float kRevealEnd = 3.5f;
constexpr float kRevealCamRate = 10;

// The evacuation's speed and its stages: the rope comes down after the
// approach, the event waits for the answer at kWaiting, and the outcome
// is applied after kDeparted.
constexpr float kEvacuationSpeed = 1.2f;
constexpr float kRopeDown = 0.5f;
constexpr float kWaiting = 2;
constexpr float kDecided = 2.01f;
constexpr float kDeparted = 3.2f;
constexpr float kEvacuationCamRate = 5;

// Climbers pair up on the rope from this node towards the copter.
constexpr int kLowestNode = 6;
// Climber frames: reaching for the rope, and hanging on it.
constexpr int kReachFrame = 8;
constexpr int kHangFrame = 9;
// Staying: the hero drops from this height and lands at this share of the fall.
constexpr float kDropHeight = 6;
constexpr float kLanded = 0.9f;

constexpr float kFinishPauseEnd = 2;
constexpr float kFinishAt = 1.5f;
constexpr float kFinishCamRate = 2.5f;

float curve_x(float t) { return G::GAME->curves.copter_evacuation_x.evaluate(t); }
float curve_z(float t) { return G::GAME->curves.copter_evacuation_z.evaluate(t); }

// Moves the camera root a share of the way to `target`.
void pull_camera(eng::Vec3 target, float share) {
  if (!G::CamRoot) return;
  const eng::Vec3 at = G::CamRoot->position();
  G::CamRoot->set_position(eng::lerp(at, target, std::clamp(share, 0.0f, 1.0f)));
}

// The bare board: no screen group over it.
void show_no_group() { signals().screen_wanted.emit({}); }

// A met target is done with: a gate that is open, or a victim that follows
// the hero. Destroyed targets are dropped before this is asked.
bool target_met(eng::Object& target) {
  const obj* o = target.get_component<obj>();
  if (!o) return false;
  if (ask(signals().gate_open_asked, target)) return true;
  if (o->name != kind::victim) return false;
  const victim* v = target.get_component<victim>();
  return v && v->find_hero;
}

// The three marker emitters of a usable point.
void switch_markers(Fobj& point, bool on) {
  eng::Object* node = point.object();
  if (node->child_count() == 0) return;
  eng::Object* markers = node->child(0);
  for (size_t i = 0; i < std::min<size_t>(3, markers->child_count()); ++i) markers->child(i)->set_active(on);
}

// The victims that follow the hero, in the order of the level's list.
std::vector<victim*> followers() {
  std::vector<victim*> out;
  for (const eng::Ref<victim>& v : G::GAME->cur_level.VICTIMS)
    if (v && v->find_hero && v->OBJ) out.push_back(v.get());
  return out;
}

// Who climbs the rope: the hero (when there is one) first, then its followers.
std::vector<obj*> climbers(obj* hero) {
  std::vector<obj*> out;
  if (hero) out.push_back(hero);
  for (victim* v : followers()) out.push_back(v->OBJ.get());
  return out;
}

// Off the rope and back on its own cell.
void let_go(obj& climber) {
  climber.rope_node = nullptr;
  climber.object()->set_local_rotation({});
  climber.object()->set_position(climber.Vto);
}

void show_frame(obj& o, int frame) {
  if (o.AUV) o.AUV->setframe(static_cast<float>(frame));
}

bool shows_frame(const obj& o, int frame) { return o.AUV && static_cast<int>(o.AUV->frame) == frame; }

// The heading of a node in degrees about the vertical axis.
float heading(const eng::Object& node) {
  const eng::Vec3 forward = node.world_rotation().rotate({0, 0, 1});
  return std::atan2(forward.x, forward.z) * 180 / std::numbers::pi_v<float>;
}

copter_big* copter() {
  eng::Object* o = G::GAME->share_objs.copter_big.get();
  return o ? o->get_component<copter_big>() : nullptr;
}

void show_copter(bool on) {
  if (eng::Object* o = G::GAME->share_objs.copter_big.get()) o->set_active(on);
}

eng::AudioSource* copter_sound() { return G::GAME->share_objs.copter_loop.get(); }

// Climber k's way up the rope, one frame of it.
void climb(events& ev, obj& climber, int k, float before, float phase, copter_big& heli) {
  if (heli.rope.empty()) return;
  const float side = k % 2 == 1 ? 1.0f : -1.0f;
  const int n = std::clamp(kLowestNode - k / 2, 0, static_cast<int>(heli.rope.size()) - 1);
  const copter_big::_rope& node = heli.rope[static_cast<size_t>(n)];
  const float height = 2.25f + 0.1f * static_cast<float>(12 - k);
  const float g = 0.3f - 0.025f * static_cast<float>(k);
  const float grab = g + 0.9f;
  const float attached = g + 1.6f;
  if (crossed(before, grab, phase)) {
    eng::Random& random = ev.world().cosmetic_random();
    const float x = random.range(-0.075f, 0.075f);
    const float z = random.range(-0.2f, 0.2f);
    climber.rope_node_offset = {x, 0, z};
    G::GAME->play_sound("throwing", false, true);
  }
  if (grab < phase && phase < attached) {
    eng::Object* body = climber.object();
    body->set_local_scale({side, 1, 1});
    const float t = phase - grab;
    const eng::Vec3 off = climber.rope_node_offset;
    const float x = eng::lerp(climber.Vto.x, side * 0.3f + node.pos2.x + off.x, eng::clamp01(t * 1.75f));
    const float z1 = eng::lerp(climber.Vto.z, node.pos2.y + off.z, eng::clamp01(t * 2.6f));
    const float sway = G::GAME->curves.copter_rope.evaluate(t * 1.45f) * static_cast<float>(n) * 0.5f;
    const float z = eng::lerp(z1, node.pos2.y + off.z + sway, eng::clamp01(t * 1.45f));
    body->set_position({x, height, z});
    if (phase > g + 1.3f) {
      if (!shows_frame(climber, kHangFrame)) climber.switch_stretch = 1;
      show_frame(climber, kHangFrame);
      if (node.node) body->set_local_rotation({0, heading(*node.node) - 180, 0});
    } else {
      show_frame(climber, kReachFrame);
    }
  }
  if (crossed(before, attached, phase)) climber.rope_node = node.node;
}

// The first arrival at the top: the followers count as rescued, and the
// player is asked whether to leave.
void count_rescued() {
  if (player* pl = G::PL) {
    for (victim* v : followers()) {
      pl->evaq_victims.push_back(v->OBJ->Vstart);
      ++pl->saved_lvl_victims;
    }
  }
  signals().screen_wanted.emit("confirm_evacuation");
}

void climbing_stage(events& ev, obj& hero, float before) {
  events::_events& rec = *ev.EV;
  if (rec.phase >= kWaiting) {
    rec.phase = kWaiting;
    if (before < kWaiting) count_rescued();
  }
  if (copter_big* heli = copter()) {
    const std::vector<obj*> up = climbers(&hero);
    for (size_t k = 0; k < up.size(); ++k) climb(ev, *up[k], static_cast<int>(k), before, rec.phase, *heli);
  }
  int confirm = 0;
  if (before == kWaiting && rec.phase == kWaiting) signals().confirmation_asked.emit(confirm);
  if (confirm != 0) {
    rec.B = confirm > 0;
    if (!rec.B) rec.V = hero.object()->position();
    show_no_group();
    rec.phase = kDecided;
  }
}

void fly_copter(events& ev, const obj& hero, float before) {
  const float phase = ev.EV->phase;
  eng::Object* node = G::GAME->share_objs.copter_big.get();
  if (!node) return;
  copter_big* heli = node->get_component<copter_big>();
  if (heli && heli->rope_root) {
    const bool down = phase > kRopeDown;
    heli->rope_root->set_active(down);
    if (down && before <= kRopeDown) heli->reset();
  }
  node->set_active(true);
  const float t = static_cast<float>(ev.world().time().time);
  const eng::Vec3 wobble = eng::Vec3{std::sin(1.7371f * t), 0, std::sin(t)} * 0.3f;
  node->set_position(hero.Vto + eng::Vec3{curve_x(phase), 0, curve_z(phase)} + wobble);
  if (node->child_count() > 0) {
    const float lean = phase + 0.5f < 2 ? -20.0f : 1.5f;
    node->child(0)->set_local_rotation({90, curve_x(phase + 0.5f) * lean + wobble.x * -5, 0});
  }
}

// Staying: the hero lets go and drops back onto its cell.
void drop_hero(events& ev, obj& hero) {
  const events::_events& rec = *ev.EV;
  hero.rope_node = nullptr;
  eng::Object* body = hero.object();
  body->set_local_rotation({});
  const float c = eng::clamp01((rec.phase - 2) * 1.6f);
  eng::Vec3 p = eng::lerp(rec.V + eng::Vec3{0, 0, 3 * c}, hero.Vto, c);
  if (c < kLanded) {
    p.y = kDropHeight;
    show_frame(hero, kReachFrame);
  } else {
    if (shows_frame(hero, kReachFrame)) hero.switch_stretch = 1;
    if (auto* h = G::GAME->cur_level.heroS.get()) h->stay_anim();
  }
  body->set_position(p);
}

void follow_with_camera(events& ev, obj& hero) {
  const events::_events& rec = *ev.EV;
  const float phase = rec.phase;
  eng::Vec3 target;
  if (phase <= kWaiting) {
    target = hero.Vto + eng::Vec3{0, 0, std::clamp(phase * 3, 0.0f, 2.0f)};
  } else if (rec.B) {
    const eng::Object* heli = G::GAME->share_objs.copter_big.get();
    const eng::Vec3 at = heli ? heli->position() : hero.Vto;
    target = (hero.Vto + at) * 0.5f + eng::Vec3{0, 0, 2};
  } else {
    drop_hero(ev, hero);
    target = hero.Vto + eng::Vec3{0, 0, std::clamp((phase - 1) * -4 + 6, 0.0f, 2.0f)};
  }
  const float dt = ev.world().time().delta;
  pull_camera(target, kEvacuationCamRate * dt * (1 - eng::clamp01(phase - 2)));
}

void play_copter_sound(float phase) {
  eng::AudioSource* sound = copter_sound();
  if (!sound) return;
  float volume = 0;
  if (phase <= kWaiting) {
    volume = phase * 0.5f;
    if (!sound->is_playing()) sound->play();
  } else {
    volume = eng::clamp01(3.2f - phase);
  }
  if (G::PL && !G::PL->enable_sound) volume = 0;
  sound->volume = volume;
}

// The copter has gone: the followers leave with it, and the choice is applied.
void depart(events& ev, obj& hero) {
  if (eng::AudioSource* sound = copter_sound()) sound->stop();
  for (victim* v : followers()) {
    let_go(*v->OBJ);
    ev.world().destroy(v->OBJ->object());
  }
  if (ev.EV->B) {
    if (hero.rope_node && G::PL) G::PL->check_rate_before_fin_screen();
    let_go(hero);
    hero.object()->set_active(false);
    show_copter(false);
    return;
  }
  signals().screen_wanted.emit("game_level");
  show_copter(false);
  ev.next_EV();
  Fobj* under = G::GAME->get_Fobj(hero.Vto);
  if (under && under->name == kind::evacuation_point) switch_markers(*under, true);
}

// The hero is gone: whoever hangs on the rope is put back on its cell, and
// the copter goes away unseen and falls silent.
void abandon(obj* hero) {
  for (obj* o : climbers(hero))
    if (o->rope_node) let_go(*o);
  show_copter(false);
  if (eng::AudioSource* sound = copter_sound()) sound->stop();
}

}  // namespace

void EV_check_EPoint_targets(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  const std::vector<eng::Ref<Fobj>> points = game->cur_level.FOBJS;
  for (const eng::Ref<Fobj>& ref : points) {
    Fobj* point = ref.get();
    if (!point || point->name != kind::evacuation_point) continue;
    eng::drop_gone(point->Targets);
    const bool hidden = !point->object()->active_self();
    if (hidden && !point->Targets.empty())
      std::erase_if(point->Targets, [](const eng::Ref<eng::Object>& t) { return target_met(*t); });
    if (!point->Targets.empty()) continue;
    if (hidden) ev.add_EV_show_evacuation_point(point->object(), true);
    const eng::Object* hero = game->cur_level.heroT.get();
    if (hero && eng::distance(hero->position(), point->object()->position()) < kOnPoint) {
      ev.add_EV("EV_start_evacuation", false);
      switch_markers(*point, false);
    }
  }
  ev.next_EV();
}

void EV_show_evacuation_point(events& ev) {
  events::_events& rec = *ev.EV;
  const eng::Object* hero = G::GAME ? G::GAME->cur_level.heroT.get() : nullptr;
  eng::Object* point = rec.T1.get();
  if (!hero || !point) {
    ev.next_EV();
    return;
  }
  const float dt = ev.world().time().delta;
  const float before = rec.phase;
  if (before == kRevealStart && G::CamRoot) rec.V = G::CamRoot->position();
  rec.phase += kRevealSpeed * dt;
  const eng::Vec3 target = rec.phase < 1
                               ? eng::lerp(rec.V, point->position(), eng::clamp01(rec.phase * 2))
                               : eng::lerp(hero->position(), point->position(), eng::clamp01(2 - (rec.phase - 2) * 2));
  pull_camera(target, kRevealCamRate * dt);
  if (crossed(before, kRevealShow, rec.phase)) {
    point->set_active(true);
    G::GAME->play_sound("smoke_bomb_start", false, true);
  }
  if (rec.phase > kRevealEnd) ev.next_EV();
}

void EV_start_evacuation(events& ev) {
  obj* hero = G::GAME ? G::GAME->cur_level.heroO.get() : nullptr;
  if (!hero || hero->life <= 0) {
    if (G::GAME) abandon(hero);
    ev.next_EV();
    return;
  }
  events::_events& rec = *ev.EV;
  const float before = rec.phase;
  if (before == 0) {
    show_no_group();
    rec.hold_cam = true;
  }
  rec.phase += kEvacuationSpeed * ev.world().time().delta;
  if (before <= kWaiting) climbing_stage(ev, *hero, before);
  fly_copter(ev, *hero, before);
  follow_with_camera(ev, *hero);
  play_copter_sound(rec.phase);
  if (rec.phase > kDeparted) depart(ev, *hero);
}

void EV_fin_level_after_pause(events& ev) {
  events::_events& rec = *ev.EV;
  const float before = rec.phase;
  const float dt = ev.world().time().delta;
  if (before < kFinishPauseEnd) rec.phase += dt;
  if (before == 0) show_no_group();
  pull_camera(rec.V, kFinishCamRate * dt);
  if (crossed(before, kFinishAt, rec.phase) && G::PL) G::PL->check_rate_before_fin_screen();
}

}  // namespace grimstep
