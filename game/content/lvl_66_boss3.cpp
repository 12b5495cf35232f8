#include "game/content/lvl_66_boss3.h"

#include <array>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/actors/explosions.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/objects/airdrop.h"

namespace grimstep {

namespace {

// The finale's centre lies this far north of where the hero stood when the
// level came up; the opening looks at the hero from a little less far.
constexpr eng::Vec3 kToMiddle{0, 0, -10};
constexpr eng::Vec3 kOpeningLook{0, 0, -5.5f};

// The opening: the holes wake halfway through, play resumes at the end.
constexpr float kHolesWake = 1.5f;
constexpr float kOpeningEnds = 3;

// The finale, in seconds.
constexpr float kCameraTurnsBack = 7.5f;
constexpr float kShakeEnds = 7;
constexpr float kHeroKnockedBack = 3.5f;
constexpr int kKnockedBackFrame = 10;
constexpr float kBlastsStart = 2.5f;
constexpr float kBlastsEnd = 7;
constexpr float kFallsAsleep = 8.5f;
// A hole caves in at each of these moments, while any is left.
constexpr std::array kCaveIns{1.2f, 1.75f, 2.0f, 2.2f, 2.35f, 2.7f, 2.9f, 3.5f};
// Blasts land on whole cells this far around the centre, this high up.
constexpr int kBlastReachLow = -7;
constexpr int kBlastReachHigh = 6;
constexpr float kBlastHeight = 2;
// The wait between blasts shortens toward the end, never below a floor.
constexpr float kBlastWaitPerSecond = 0.15f;
constexpr float kBlastWaitJitter = 0.1f;
constexpr float kShortestBlastWait = 0.1f;
constexpr float kQuickBlastLow = 0.025f;
constexpr float kQuickBlastHigh = 0.1f;

// The pauses of the queue before the enemies fall when the last egg breaks.
constexpr int kPausesBeforeDeaths = 3;

// The phase was at most `mark` before this frame and is beyond it now.
bool passes(float before, float mark, float now) { return before <= mark && mark < now; }

G::_level* level_state() { return G::GAME ? &G::GAME->cur_level : nullptr; }

lvl_66_boss3* the_nest() {
  const G::_level* lv = level_state();
  return lv && lv->lvl ? lv->lvl->BOSS3.get() : nullptr;
}

obj* living_hero() {
  const G::_level* lv = level_state();
  obj* h = lv ? lv->heroO.get() : nullptr;
  return h && h->life > 0 ? h : nullptr;
}

float eased(float phase) {
  return G::GAME ? G::GAME->curves.phase_go.evaluate(eng::clamp01(phase)) : eng::clamp01(phase);
}

// One hole of those left, caved in: its grid object dies and its node goes.
void cave_in_one(lvl_66_boss3& nest) {
  eng::drop_gone(nest.enedrop_holes);
  if (nest.enedrop_holes.empty()) return;
  const int pick = nest.world().random().range(0, static_cast<int>(nest.enedrop_holes.size()));
  airdrop* hole = nest.enedrop_holes[static_cast<size_t>(pick)].get();
  nest.enedrop_holes.erase(nest.enedrop_holes.begin() + pick);
  if (hole->thisOBJ) hole->thisOBJ->life = 0;
  nest.world().destroy(hole->object());
}

// A blast that only looks like one: somewhere around the centre, the bang
// and the fire, nothing hurt.
void harmless_blast(const lvl_66_boss3& nest) {
  eng::Random& looks = nest.world().cosmetic_random();
  const auto c = static_cast<float>(looks.range(kBlastReachLow, kBlastReachHigh + 1));
  const auto d = static_cast<float>(looks.range(kBlastReachLow, kBlastReachHigh + 1));
  if (G::GAME) G::GAME->play_sound("bang", false, true);
  bang_effect(nest.mid_pos + eng::Vec3{c, kBlastHeight, d});
}

float next_blast_wait(const lvl_66_boss3& nest, float phase) {
  eng::Random& looks = nest.world().cosmetic_random();
  const float wait = looks.range(-kBlastWaitJitter, kBlastWaitJitter) + kBlastWaitPerSecond * (6 - phase);
  return wait < kShortestBlastWait ? looks.range(kQuickBlastLow, kQuickBlastHigh) : wait;
}

}  // namespace

void lvl_66_boss3::reflect(eng::Reflector<lvl_66_boss3>& r) {
  r.field("eggs", &lvl_66_boss3::eggs)
      .field("enedrop_holes", &lvl_66_boss3::enedrop_holes)
      .field("egg_timer", &lvl_66_boss3::egg_timer)
      .field("mid_pos", &lvl_66_boss3::mid_pos)
      .method("check_eggs", &lvl_66_boss3::check_eggs);
}

void lvl_66_boss3::on_create() {
  if (level* script = object()->get_component<level>()) script->BOSS3 = this;
}

void lvl_66_boss3::on_update() {
  if (egg_timer > 0 && --egg_timer == 0) gather();
}

void lvl_66_boss3::gather() {
  G::_level* lv = level_state();
  if (!lv) return;
  if (lv->heroT) mid_pos = lv->heroT->position() + kToMiddle;
  for (const eng::Ref<obj>& ref : lv->ALL_OBJS) {
    obj* o = ref.get();
    if (!o) continue;
    if (o->name == kind::egg) eggs.emplace_back(o->object());
    airdrop* a = o->is_airdrop.get();
    if (a && a->emit_from == airdrop::_drop_type::enedrop_hole) enedrop_holes.emplace_back(a);
  }
}

void lvl_66_boss3::check_eggs() {
  // Before the eggs are gathered an empty list says nothing: the level's
  // first look at its triggers may come that early.
  if (egg_timer > 0) return;
  eng::drop_gone(eggs);
  if (!eggs.empty() || !living_hero() || finale_queued_) return;
  finale_queued_ = true;
  G* game = G::GAME;
  signals().screen_wanted.emit("");
  if (eng::AudioSource* ambient = game->audio.ambient.get()) ambient->stop();
  for (const eng::Ref<ene>& ref : game->cur_level.ENES) {
    ene* e = ref.get();
    obj* o = e ? e->object()->get_component<obj>() : nullptr;
    if (o && !e->isboss && o->npc < 0) o->life = 0;
  }
  if (!G::EV) return;
  G::EV->add_EV_check_npc_lifes(true);
  for (int i = 0; i < kPausesBeforeDeaths; ++i) G::EV->add_EV("EV_pause", true);
  G::EV->add_EV("EV_boss3_end", false);
}

void EV_boss3_start(events& ev) {
  const events::record rec = ev.EV;
  G* game = G::GAME;
  lvl_66_boss3* nest = the_nest();
  if (!game || !nest || !G::CamRoot) {
    ev.next_EV();
    return;
  }
  if (rec->phase == 0) {
    rec->hold_cam = true;
    signals().screen_wanted.emit("");
    rec->V = G::CamRoot->position();
  }
  const float before = rec->phase;
  rec->phase += ev.world().time().delta;
  if (const G::_level& lv = game->cur_level; lv.heroT)
    G::CamRoot->set_position(eng::lerp(rec->V, lv.heroT->position() + kOpeningLook, eased(rec->phase)));
  if (passes(before, kHolesWake, rec->phase)) {
    eng::drop_gone(nest->enedrop_holes);
    for (const eng::Ref<airdrop>& hole : nest->enedrop_holes) {
      hole->drop(false);
      hole->active_after.clear();
      hole->active = true;
    }
  }
  if (rec->phase < kOpeningEnds) return;
  signals().screen_wanted.emit("game_level");
  ev.next_EV();
}

void EV_boss3_end(events& ev) {
  const events::record rec = ev.EV;
  G* game = G::GAME;
  lvl_66_boss3* nest = the_nest();
  obj* hero = living_hero();
  if (!game || !nest || !hero || !G::CamRoot) {
    ev.next_EV();
    return;
  }
  if (rec->phase == 0) {
    rec->hold_cam = true;
    rec->V = G::CamRoot->position();
    rec->phase2 = 0;
  }
  const float before = rec->phase;
  const float now = rec->phase += ev.world().time().delta;
  if (now < kCameraTurnsBack)
    G::CamRoot->set_position(eng::lerp(rec->V, nest->mid_pos, eased(now)));
  else
    G::CamRoot->set_position(eng::lerp(nest->mid_pos, rec->V, eased(now - kCameraTurnsBack)));
  if (now < kShakeEnds) game->cam_shake = eng::clamp01(0.5f * now - 0.65f);
  if (passes(before, kHeroKnockedBack, now) && hero->AUV) hero->AUV->setframe(kKnockedBackFrame);
  for (float mark : kCaveIns)
    if (passes(before, mark, now)) cave_in_one(*nest);
  if (now > kBlastsStart && now < kBlastsEnd) {
    rec->phase2 -= ev.world().time().delta;
    if (rec->phase2 < 0) {
      harmless_blast(*nest);
      rec->phase2 = next_blast_wait(*nest, now);
    }
  }
  if (now <= kFallsAsleep) return;
  ev.add_EV_start_sleeping("road", false);
  ev.next_EV();
}

}  // namespace grimstep
