/*
 * Plays the closing scene from two sides that meet in the component's fields. The frame update
 * counts down to a first setup, keeps an eye blinking and its pupil wandering, and runs the hearts
 * and the selfie spot's growth once they are switched on. EV_fingame_start does that switching: it
 * finds the component through the level script's BOSS3_end and fires its steps as a phase in
 * seconds goes by. EV_level_66_end_close needs no component; it fades the screen, reports the
 * level and leaves for the menu. Both events stay at the queue's head until they call next_EV.
 */
#include "game/content/lvl_66_end.h"

#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/content/scene_steps.h"
#include "game/content/tutor.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/progress/level_statistics.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

constexpr int kStandFrame = 0;
constexpr int kKnockedBackFrame = 10;

// Hearts float over a figure.
constexpr eng::Vec3 kHeartAbove{0, 2, 0.25f};
constexpr float kHeartEvery = 0.1f;
// Growth per second, so the spot takes half a second to reach full size.
constexpr float kSelfieGrowRate = 2;

// The greeting, in seconds.
constexpr float kHeroStandsUp = 1;
constexpr float kHeroWonders = 1.2f;
constexpr float kFiguresCheer = 2.1f;
constexpr float kHeartsRise = 2.6f;
constexpr float kSelfieShows = 3;
constexpr float kPlayResumes = 3.75f;

// The blink: the eye shuts for the last tenth of a second of its wait.
constexpr float kBlinkShut = 0.1f;
constexpr float kBlinkOpenAgain = -1;
constexpr float kBlinkWaitLow = 0.5f;
constexpr float kBlinkWaitHigh = 4;
// The glance: how far the pupil wanders and how long it rests.
constexpr float kPupilReachX = 0.2f;
constexpr float kPupilReachY = 0.05f;
constexpr float kPupilDepth = 0.1f;
constexpr float kPupilRestLow = 0.2f;
constexpr float kPupilRestHigh = 2;

// The way out fades to black over two seconds.
constexpr float kFadeRate = 0.5f;

// The phase was below `mark` before this frame and has got there now.
bool reaches(float before, float mark, float now) { return before < mark && mark <= now; }

lvl_66_end* the_scene() {
  const G* game = G::GAME;
  return game && game->cur_level.lvl ? game->cur_level.lvl->BOSS3_end.get() : nullptr;
}

// One figure not yet greeting turns to the hero, alarmed and glad.
void greet_one(lvl_66_end& scene) {
  // Destroyed figures leave first, so the pick below lands on a living one and needs no null
  // check.
  eng::drop_gone(scene.NPCS);
  if (scene.NPCS.empty()) return;
  const int pick = scene.world().cosmetic_random().range(0, static_cast<int>(scene.NPCS.size()));
  obj* figure = scene.NPCS[static_cast<size_t>(pick)].get();
  // Leaving the list is what makes a figure greet only once. NPCS2 still holds it, so hearts go on
  // rising over it.
  scene.NPCS.erase(scene.NPCS.begin() + pick);
  alarm_mark_over(figure->object()->position());
  figure->switch_stretch = 1;
}

}  // namespace

void lvl_66_end::reflect(eng::Reflector<lvl_66_end>& r) {
  r.field("NPCS", &lvl_66_end::NPCS)
      .field("NPCS2", &lvl_66_end::NPCS2)
      .field("HERO", &lvl_66_end::HERO)
      .field("hero_timer", &lvl_66_end::hero_timer)
      .field("hearts_emit", &lvl_66_end::hearts_emit)
      .field("hearts_emit_timer", &lvl_66_end::hearts_emit_timer)
      .field("boss2_glaz", &lvl_66_end::boss2_glaz)
      .field("boss2_pupil", &lvl_66_end::boss2_pupil)
      .field("pupil_timer", &lvl_66_end::pupil_timer)
      .field("glaz_timer", &lvl_66_end::glaz_timer)
      .field("Selfie_place", &lvl_66_end::Selfie_place)
      .field("Selfie_place_phase", &lvl_66_end::Selfie_place_phase)
      .field("Selfie_place_AC", &lvl_66_end::Selfie_place_AC);
}

// the_scene finds the component through this registration; without it EV_fingame_start gives up
// its turn at once.
void lvl_66_end::on_create() {
  if (level* script = object()->get_component<level>()) script->BOSS3_end = this;
}

// The copy is taken before the greeting starts to empty NPCS. It is added behind whatever NPCS2
// already holds.
void lvl_66_end::on_start() { NPCS2.insert(NPCS2.end(), NPCS.begin(), NPCS.end()); }

void lvl_66_end::on_update() {
  const float dt = world().time().delta;
  grow_selfie_place(dt);
  rise_hearts(dt);
  // With the starting value of 5 the setup runs on the fifth update, and once only, since the
  // count then rests at 0.
  if (hero_timer > 0 && --hero_timer == 0) first_setup();
  blink(dt);
  glance(dt);
}

void lvl_66_end::grow_selfie_place(float dt) {
  // Nothing grows before the setup has shrunk and hidden the spot, nor until the greeting shows it
  // again.
  if (hero_timer != 0 || !Selfie_place || !Selfie_place->active_self() || Selfie_place_phase >= 1) return;
  Selfie_place_phase = eng::clamp01(Selfie_place_phase + kSelfieGrowRate * dt);
  // The clamp makes the last step evaluate the curve at exactly 1; after that the spot keeps that
  // scale.
  const float v = Selfie_place_AC.evaluate(Selfie_place_phase);
  Selfie_place->set_local_scale({v, v, v});
}

void lvl_66_end::rise_hearts(float dt) {
  if (!hearts_emit) return;
  // A heart waits for the frame after the timer falls below zero. At 0.04 s a frame, 0.1 goes to
  // 0.06, 0.02 and -0.02, and the fourth frame sends the heart.
  if (hearts_emit_timer >= 0) {
    hearts_emit_timer -= dt;
    return;
  }
  eng::drop_gone(NPCS2);
  if (!NPCS2.empty() && G::GAME) {
    const int pick = world().cosmetic_random().range(0, static_cast<int>(NPCS2.size()));
    G::GAME->add_effect("victim_heart", NPCS2[static_cast<size_t>(pick)]->object()->position() + kHeartAbove, 1);
  }
  // The wait restarts even when no figure is left to send a heart from.
  hearts_emit_timer = kHeartEvery;
}

void lvl_66_end::first_setup() {
  // The hero lies knocked back from here until the greeting puts the standing frame up.
  show_frame(HERO.get(), kKnockedBackFrame);
  signals().screen_wanted.emit("");
  if (!Selfie_place) return;
  Selfie_place->set_active(false);
  // Nearly nothing in size, so the spot doesn't flash up whole when it is switched on, before its
  // first growth step.
  Selfie_place->set_local_scale({0.01f, 0.01f, 0.01f});
}

void lvl_66_end::blink(float dt) {
  glaz_timer -= dt;
  if (glaz_timer > 0 && glaz_timer < kBlinkShut) set_shown(boss2_glaz, false);
  if (glaz_timer > kBlinkOpenAgain && glaz_timer < 0) {
    // The new wait is drawn just below zero, which also ends the blink. A frame that steps from
    // above 0.1 straight past zero skips the shutting and only draws the next wait.
    glaz_timer = world().cosmetic_random().range(kBlinkWaitLow, kBlinkWaitHigh);
    set_shown(boss2_glaz, true);
  }
}

void lvl_66_end::glance(float dt) {
  // While the pupil or a parent of it is hidden its timer stands still, so no rest is used up
  // unseen.
  if (!boss2_pupil || !boss2_pupil->active_in_hierarchy()) return;
  pupil_timer -= dt;
  if (pupil_timer >= 0) return;
  eng::Random& looks = world().cosmetic_random();
  const float x = looks.range(-kPupilReachX, kPupilReachX);
  const float y = looks.range(-kPupilReachY, kPupilReachY);
  // The place is set afresh from the node's own origin, not added to the last one, so the pupil
  // can't drift out of its range.
  boss2_pupil->set_local_position({x, y, kPupilDepth});
  pupil_timer = looks.range(kPupilRestLow, kPupilRestHigh);
}

void EV_fingame_start(events& ev) {
  const events::record rec = ev.EV;
  lvl_66_end* scene = the_scene();
  G* game = G::GAME;
  if (!scene || !game) {
    ev.next_EV();
    return;
  }
  const float before = rec->phase;
  // Each step fires on the one frame that carries the phase over its mark: going from 0.98 to 1.01
  // stands the hero up, and the next frame doesn't repeat it.
  const float now = rec->phase += ev.world().time().delta;
  obj* hero = scene->HERO.get();
  if (reaches(before, kHeroStandsUp, now) && hero) {
    show_frame(hero, kStandFrame);
    hero->switch_stretch = 1;
  }
  if (reaches(before, kHeroWonders, now)) {
    if (hero) question_mark_over(hero->object()->position());
    game->play_sound("victim_find_target", false, false);
  }
  if (reaches(before, kFiguresCheer, now)) game->play_sound("victims_find_hero", false, false);
  if (now >= kFiguresCheer && !scene->NPCS.empty()) {
    greet_one(*scene);
    // One chance in two of a second greeting, so ten figures take five to ten frames.
    if (ev.world().cosmetic_random().range(0, 2) == 0) greet_one(*scene);
  }
  if (reaches(before, kHeartsRise, now)) scene->hearts_emit = true;
  if (reaches(before, kSelfieShows, now)) {
    set_shown(scene->Selfie_place, true);
    if (G::NUI) G::NUI->click_sound();
  }
  // The greeting ends here whatever is left in NPCS; the hearts go on, since the component's
  // update drives them.
  if (now < kPlayResumes) return;
  show_play_with_move_hint();
  ev.next_EV();
}

void EV_level_66_end_close(events& ev) {
  const events::record rec = ev.EV;
  // The record's flag says the overlay is up; its phase is the overlay's opacity.
  if (!rec->B) {
    // The first frame only puts up a clear overlay, so the fade starts from nothing whatever the
    // phase held before.
    rec->B = true;
    rec->phase = 0;
    signals().black_overlay_wanted.emit(0);
    return;
  }
  // Clamped so that the opacity lands on exactly 1, which the test below waits for.
  rec->phase = eng::clamp01(rec->phase + kFadeRate * ev.world().time().delta);
  signals().black_overlay_wanted.emit(rec->phase);
  if (rec->phase < 1) return;
  report_level_stat();
  if (G::GAME) G::GAME->goto_main_menu();
  ev.next_EV();
}

}  // namespace grimstep
