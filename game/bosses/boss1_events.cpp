/*
 * Plays the first boss's queued events: laying a child, going back to the resting frame, and
 * dying. A longer event runs over many frames, adding the frame time to its phase and acting when
 * that clock passes a mark, until next_EV hands over to what follows. The event record carries the
 * enemy, the place and the clocks from frame to frame, so no state is kept here. Follow-up events
 * are added before next_EV.
 */
#include <array>
#include <cmath>
#include <string>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/bosses/boss.h"
#include "game/bosses/boss_children.h"
#include "game/bosses/boss_events.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// A child climbs out of the mother's back, then drops onto its cell.
constexpr eng::Vec3 kBroodMouth{0.5f, 1, 1.75f};
constexpr int kBroodBurst = 10;
constexpr float kChildLaid = 0.1f;
constexpr std::array<const char*, 3> kChildKinds = {"spider", "mops", "sucker"};

// The death: the camera swings over, the body quivers and bursts.
constexpr float kSwingSpeed = 2;
constexpr float kCameraFollow = 10;
constexpr int kBlobChance = 30;  // one frame in this many
constexpr float kQuiverUntil = 2;
constexpr float kBursts = 2.5f;
constexpr float kDeathEnds = 4;
constexpr int kBurstCount = 40;
// Of the 40 rounds in burst, 0 to 34 are small and 35 to 39 big; rounds 0 to 4 also leave a trail.
constexpr int kTrailBursts = 5;
constexpr int kBigBursts = 5;

// The share of the way covered grows with the frame time, 0.16 at 0.016 s, and the clamp keeps a
// frame longer than 0.1 s from overshooting.
void camera_towards(eng::Vec3 goal, float dt) {
  if (G::CamRoot)
    G::CamRoot->set_position(eng::lerp(G::CamRoot->position(), goal, eng::clamp01(kCameraFollow * dt)));
}

// The flesh flying as the body gives way.
void burst(G& game, eng::Vec3 at, eng::Random& looks) {
  for (int i = 0; i < kBurstCount; ++i) {
    const eng::Vec3 spot = at + eng::Vec3(looks.range(-1.f, 1.f), 1, looks.range(-1.f, 1.f));
    if (i < kBurstCount - kBigBursts) {
      game.add_effect("kill_blob", spot, 2);
      if (i < kTrailBursts) game.add_effect("bloob_trail", spot - eng::Vec3(0, 3, 0), 1);
    } else {
      game.add_effect("kill_blob_big", spot, 2);
    }
  }
}

// phase2 is the pause left until the next wound, redrawn as 0.125 to 0.25 s each time. Wounds stop
// at phase 2, half a second before the burst, while the blobs go on for as long as the boss is
// there.
void quiver(G& game, events::_events& rec, boss& b, float dt, eng::Random& looks) {
  if (looks.range(0, kBlobChance) == 0) {
    const float a = static_cast<float>(looks.range(-45, 45)) * 3.14159265f / 180;
    const float r = looks.range(0.25f, 1.f);
    game.add_effect("jelly_bloob", rec.V + eng::Vec3(r * std::sin(a), 1, 0.8f * r * std::cos(a)), 1);
  }
  rec.phase2 -= dt;
  if (rec.phase2 >= 0 || rec.phase >= kQuiverUntil) return;
  game.add_effect("dead_effect", rec.V + eng::Vec3(looks.range(-1.f, 1.f), 2, looks.range(-1.f, 1.f)), 1);
  game.play_sound("hit_body", true, true);
  rec.phase2 = looks.range(0.125f, 0.25f);
  // One wound in three also hits the boss's own part. check_life queued this death with life
  // already at 0, so that loss cannot queue a second one.
  if (obj* o = b.own_obj(); o && looks.range(0, 3) == 0) o->substract_life(1);
}

}  // namespace

void EV_boss1_add_child(events& ev) {
  events::_events& rec = *ev.EV;
  ene* e = rec.E.get();
  boss* b = e ? e->isboss.get() : nullptr;
  G* game = G::GAME;
  if (!game || !b) {
    ev.next_EV();
    return;
  }
  const float p0 = rec.phase;
  rec.phase += ev.world().time().delta;
  if (p0 == 0) {
    game->add_effect("boss1_add_child", b->object()->position() + kBroodMouth, kBroodBurst);
    b->set_frame(boss::kFrameAttack);
    if (!b->sounds.attack.empty()) game->play_sound(b->sounds.attack, true, false);
  }
  if (rec.phase <= kChildLaid) return;
  // The kind comes from the game's random, not the cosmetic one, because it changes play.
  const int pick = ev.world().random().range(0, static_cast<int>(kChildKinds.size()));
  spawn_child(*b, kChildKinds[static_cast<size_t>(pick)], rec.V, true);
  ev.add_EV_boss_stay_frame(e);
  ev.add_EV("EV_check_hiden_ene", true);
  ev.next_EV();
  if (obj* o = b->own_obj()) o->switch_stretch = 1;
}

// Uses the enemy's own anim.stay rather than kFrameStay, and is over in one frame.
void EV_boss_stay_frame(events& ev) {
  if (ene* e = ev.EV->E.get(); e && e->isboss) e->isboss->set_frame(e->anim.stay);
  ev.next_EV();
}

void EV_boss_dead(events& ev) {
  events::_events& rec = *ev.EV;
  ene* e = rec.E.get();
  // May be null once the body is destroyed at 2.5 s; the camera and the clock still run on to 4 s,
  // hence the separate checks of b below.
  boss* b = e ? e->isboss.get() : nullptr;
  G* game = G::GAME;
  const eng::Object* hero = game ? game->cur_level.heroT.get() : nullptr;
  if (!game || !hero) {
    ev.next_EV();
    return;
  }
  const float dt = ev.world().time().delta;
  eng::Random& looks = ev.world().cosmetic_random();
  const float p0 = rec.phase;
  rec.phase += dt;
  if (p0 == 0 && b) {
    if (!b->sounds.start_dead.empty()) game->play_sound(b->sounds.start_dead, true, false);
    signals().screen_wanted.emit("");
    b->set_frame(boss::kFrameDead);
    if (b->TM) b->TM->object()->set_active(false);
  }
  // The goal slides from the hero to rec.V in the first half second (2 * 0.5 = 1), and the camera
  // trails after it.
  camera_towards(eng::lerp(hero->position(), rec.V, eng::clamp01(kSwingSpeed * rec.phase)), dt);
  if (b) quiver(*game, rec, *b, dt, looks);
  if (b && crossed(p0, kBursts, rec.phase)) {
    if (!b->sounds.end_dead.empty()) game->play_sound(b->sounds.end_dead, true, false);
    game->cam_shake = 1;
    burst(*game, rec.V, looks);
    // The boss's own part is passed over, and the boss's object goes last, after the walk through
    // the list it owns.
    const obj* own = b->own_obj();
    for (const eng::Ref<obj>& part : b->BODYOBJS)
      if (part && part.get() != own) b->world().destroy(part->object());
    b->world().destroy(b->object());
  }
  if (rec.phase <= kDeathEnds) return;
  signals().screen_wanted.emit("game_level");
  if (game->cur_level.XEV_HIDERS) ev.add_EV("EV_check_hiders", true);
  ev.add_EV("EV_check_gates", true);
  ev.add_EV("EV_check_EPoint_targets", true);
  ev.next_EV();
}

}  // namespace grimstep
