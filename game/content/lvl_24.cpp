/*
 * Directs a two-stage scene from the level's own update, with one clock for each stage. The
 * opening is set off by prepare_cutscene, through a signal or reflection, and runs while phase1 is
 * inside its window. The second stage runs only while its named event is at the head of the queue,
 * which a trigger puts there; the event serves as a gate and the work is done here. At its end the
 * queue is emptied and control goes to the player.
 */
#include "game/content/lvl_24.h"

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/content/scene_steps.h"
#include "game/content/trigger.h"
#include "game/content/tutor.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

constexpr float kOpeningStarts = 0.01f;
constexpr float kStartShake = 1.25f;
constexpr float kCameraSwing = 2;
// The opening.
constexpr float kWakes = 1;
constexpr float kLooksAbout = 1.5f;
constexpr float kOpeningEnds = 2;
// The second stage runs at twice the frame time.
constexpr float kStageSpeed = 2;
constexpr float kStartled = 0;
constexpr float kThrows = 1.25f;
constexpr float kLands = 2.25f;
constexpr float kPlayResumes = 3.5f;
constexpr int kStandFrame = 0;
constexpr int kThrowFrame = 8;
constexpr int kSleepFrame = 10;
const eng::Vec3 kLandingOffset{0.5f, 0.5f, 0.5f};
const eng::Vec3 kCameraOverCactus{2, 0, 2};

const char* const kSecondStage = "EV_lvl_24_phase2";

// The script on the level being played, if that level has one.
lvl_24* this_levels_script() {
  G* game = G::GAME;
  level* script = game ? game->cur_level.lvl.get() : nullptr;
  return script ? script->object()->get_component<lvl_24>() : nullptr;
}

}  // namespace

void lvl_24::reflect(eng::Reflector<lvl_24>& r) {
  r.field("trigger", &lvl_24::trigger)
      .field("gumster", &lvl_24::gumster)
      .field("morf_trigger", &lvl_24::morf_trigger)
      .field("cactus", &lvl_24::cactus)
      .field("cactuses", &lvl_24::cactuses)
      .field("cam_set_up", &lvl_24::cam_set_up)
      .field("phase1", &lvl_24::phase1)
      .field("phase2", &lvl_24::phase2)
      .field("startsc", &lvl_24::startsc)
      .method("prepare_cutscene", &lvl_24::prepare_cutscene);
}

void lvl_24::on_create() {
  // The cutscene's end asks the level being played; a copy held elsewhere stays out of it.
  opening_asked_ = signals().scripted_opening_asked.subscribe([this] {
    if (this_levels_script() == this) prepare_cutscene();
  });
}

void lvl_24::prepare_cutscene() {
  // Stops the update from pinning the camera to morf_trigger; otherwise each frame would undo the
  // swing towards the creature.
  cam_set_up = true;
  show_frame(gumster.get(), kSleepFrame);
  phase1 += kOpeningStarts;
  if (G::NUI) G::NUI->click_sound();
  hide_ui_groups();
  if (G* game = G::GAME) {
    if (const eng::AudioClip* clip = world().audio().find(startsc)) game->play_AC(*clip);
    game->cam_shake = kStartShake;
  }
}

void lvl_24::on_update() {
  const float dt = world().time().delta;
  if (!cam_set_up && morf_trigger && G::CamRoot) G::CamRoot->set_position(morf_trigger->position());
  // The step that takes phase1 to 2 or beyond also closes this window, so the opening's last
  // actions happen once.
  if (phase1 > -0.5f && phase1 < kOpeningEnds) play_opening(dt);
  const events* ev = G::EV;
  // The queue is checked for being empty first, as front needs an entry. An event waiting further
  // back does not start the stage.
  if (ev && !ev->EVS.empty() && ev->EVS.front()->name == kSecondStage) play_second_stage(dt);
}

void lvl_24::play_opening(float dt) {
  G* game = G::GAME;
  obj* creature = gumster.get();
  if (creature) ease_camera_root(creature->object()->position(), kCameraSwing * dt);
  const float p0 = phase1;
  phase1 += dt;
  if (crossed(p0, kWakes, phase1) && creature) {
    show_frame(creature, kStandFrame);
    stretch(creature);
    if (game) game->play_sound("step_3");
  }
  if (crossed(p0, kLooksAbout, phase1) && creature) {
    question_mark_over(creature->object()->position());
    if (game) game->play_sound("victim_find_target");
  }
  // Stands outside the creature checks, so the trigger is removed and the follow-up queued even
  // when there is no creature to wake.
  if (phase1 >= kOpeningEnds) {
    if (trigger) world().destroy(trigger.get());
    if (G::EV) G::EV->add_EV("EV_check_hiden_ene", false);
  }
}

void lvl_24::play_second_stage(float dt) {
  const float p0 = phase2;
  phase2 += kStageSpeed * dt;
  const float p = phase2;
  // The creature's cues come before the handover, because a long frame can step over several
  // thresholds at once and all of them must still play.
  throw_gumster(p0, p);
  if (p > kThrows && p < kLands && cactus) ease_camera_root(cactus->position() + kCameraOverCactus, dt);
  if (crossed(p0, kPlayResumes, p)) hand_over_to_player();
}

void lvl_24::throw_gumster(float p0, float p) {
  G* game = G::GAME;
  obj* creature = gumster.get();
  if (!game || !creature) return;
  if (crossed(p0, kStartled, p)) {
    stretch(creature);
    alarm_mark_over(creature->object()->position());
    game->play_sound("victim_find_target");
  }
  if (crossed(p0, kThrows, p)) {
    show_frame(creature, kThrowFrame);
    stretch(creature);
    game->play_sound("throwing");
    creature->object()->set_local_scale({1, 1, 1});
  }
  // The flight window is exactly 1 wide, so the time since the throw is the blend itself: phase
  // 1.75 is halfway to the cactus. Moving either threshold calls for a division by the new width.
  // At the stage's double speed the flight takes half a second.
  if (p > kThrows && p < kLands && cactus)
    creature->object()->set_position(eng::lerp(creature->Vto, cactus->position() + kLandingOffset, p - kThrows));
  if (crossed(p0, kLands, p)) {
    for (const eng::Ref<obj>& c : cactuses) stretch(c.get());
    game->play_sound("bloob_fall");
    // The grid entry is removed first, while the creature still exists to give its cell.
    game->grid_remove_obj(creature->Vto, creature);
    world().destroy(creature->object());
  }
}

void lvl_24::hand_over_to_player() {
  G* game = G::GAME;
  if (!game || !G::EV) return;
  game->cur_level.cinematic_mod = false;
  if (level* script = game->cur_level.lvl.get()) script->dont_dead_if_no_hero = false;
  // This also drops the second stage's own event, which has stayed at the head until now and would
  // keep the stage running. The check below must be queued after it, or it would be cleared as
  // well.
  G::EV->EVS.clear();
  G::EV->add_EV("EV_check_ENES_EYE", false);
  show_play_with_move_hint();
}

// A level trigger's action: the second stage starts when the event reaches the head.
void trigger::add_EV_lvl_24_phase2() {
  if (G::EV) G::EV->add_EV(kSecondStage, false);
  // With its component gone the trigger cannot queue the stage a second time.
  destroy_component();
}

}  // namespace grimstep
