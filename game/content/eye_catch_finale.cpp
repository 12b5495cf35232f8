/*
 * Runs two timed events of one level, each advancing the phase in its own record by the frame time
 * and acting on the frame in which that phase goes over a threshold. The objects they work on come
 * from the catch_ene_eye_lvl component on the current level's script. The first moves the hero and
 * removes objects behind a black screen; the second drives the eye picture, sparks, camera and
 * gift. Both hide the interface groups at phase 0 and show the game's group again before handing
 * the queue on.
 */
#include "game/content/eye_catch_finale.h"

#include "engine/object.h"
#include "engine/random.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/content/catch_ene_eye_lvl.h"
#include "game/content/scene_steps.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// The first finale: a second of fading in, half a second of black, a second out.
constexpr float kBlackFrom = 1.5f;
constexpr float kBlackUntil = 2.5f;
constexpr float kTakenAway = 1;
constexpr float kFirstEnds = 2.75f;
const eng::Vec3 kBesideTheGenerator{-2, 0, -1};

// The second finale.
constexpr float kEyeOpens = 2;
constexpr float kEyeWide = 4;
constexpr float kEyeCloses = 5.75f;
constexpr float kSecondEnds = 6;
constexpr float kPopSpeed = 3.5f;
constexpr float kShakePerSecond = 0.1f;
constexpr float kCameraDrift = 0.6f;
constexpr int kEyeShut = 0;
constexpr int kEyeOpen = 2;
constexpr int kEyeWideOpen = 3;
const eng::Vec3 kGiftOffset{1, 0, 0};
const eng::Vec3 kCameraOffset{0, 0, 1};

catch_ene_eye_lvl* this_levels_script() {
  level* script = G::GAME ? G::GAME->cur_level.lvl.get() : nullptr;
  return script ? script->object()->get_component<catch_ene_eye_lvl>() : nullptr;
}

void take_hero_to_the_generator(G& game, catch_ene_eye_lvl& script) {
  if (obj* hero = game.cur_level.heroO.get(); hero && script.eye_generator) {
    // The grid is told to forget the hero while Vto still names the old cell, so this has to come
    // before pos2 moves it.
    game.grid_remove_obj(hero->Vto, hero);
    hero->pos2(script.eye_generator->position() + kBesideTheGenerator);
    hero->object()->set_local_scale({-1, 1, 1});
    if (G::CamRoot) G::CamRoot->set_position(hero->Vto);
  }
  // These objects go even when the hero or the generator is missing, since the loop stands outside
  // the check above.
  for (const eng::Ref<eng::Object>& o : script.fin1partDESTROY)
    if (o) game.world().destroy(o.get());
}

void hide_black_overlay() {
  if (G::NUI && G::NUI->post.black) G::NUI->post.black->object()->set_active(false);
}

// A spark around the generator: centred, within dx across and dz deep, two units up.
void spark(G& game, const char* effect, eng::Vec3 at, float dx, float dz) {
  eng::Random& rnd = game.world().cosmetic_random();
  const float x = rnd.range(-dx, dx);
  const float z = rnd.range(-dz, dz);
  game.add_effect(effect, at + eng::Vec3{x, 2, z}, 1);
}

bool one_in(G& game, int n) { return game.world().cosmetic_random().range(0, n) == 0; }

// Each line is a separate roll made on every call, and their windows overlap: at phase 3.7 all
// five are rolled, at 4.2 only the first, and from 4.5 on none.
void throw_sparks(G& game, eng::Vec3 at, float p) {
  if (p < 4.5f && one_in(game, 5)) spark(game, "energy", at, 2, 1);
  if (p > 2.25f && p < 4 && one_in(game, 3)) spark(game, "energy", at, 2, 1);
  if (p > 1.5f && p < 4 && one_in(game, 5)) spark(game, "burning_glow", at, 1.7f, 1);
  if (p > 2.5f && p < 4 && one_in(game, 3)) game.add_effect("glow", at + eng::Vec3{1, 2, 0}, 1);
  if (p > 3.5f && p < 4 && one_in(game, 2)) game.add_effect("glow", at + eng::Vec3{1, 2, 0}, 1);
}

// Wobbles the parent of the eye picture. The progress is 3.5 times the seconds since the pop
// began, so it reaches 1 after about 0.29 seconds and stays there however long the calls go on.
void pop_eye(const catch_ene_eye_lvl& script, float since) {
  eng::Object* lid = script.eye_UV ? script.eye_UV->object()->parent() : nullptr;
  if (lid) pop_wobble(*lid, eng::clamp01(kPopSpeed * eng::clamp01(since)));
}

// The caller must have checked eye_generator, which is used here without a test. The gift is
// optional: without a level script, a created object or its obj component, the glow and the wide
// eye still show.
void give_power_up(G& game, catch_ene_eye_lvl& script, eng::Vec3 at) {
  if (G::NUI && G::NUI->post.glow) G::NUI->post.glow->object()->set_active(true);
  if (script.eye_UV) script.eye_UV->setframe(static_cast<float>(kEyeWideOpen));
  stretch(script.eye_generator->get_component<obj>());
  level* lvl = game.cur_level.lvl.get();
  eng::Object* gift = lvl ? lvl->add_obj("grenade_powerUP", at + kGiftOffset) : nullptr;
  if (obj* o = gift ? gift->get_component<obj>() : nullptr) {
    stretch(o);
    o->pos2(gift->position());
  }
}

}  // namespace

void EV_lvl_eye_catch_fin1part(events& ev) {
  G* game = G::GAME;
  const events::record rec = ev.EV;
  const float p0 = rec->phase;
  rec->phase += ev.world().time().delta;
  const float p = rec->phase;
  if (p0 == 0) hide_ui_groups();
  // The rising and falling halves share one clamp: phase 0.4 gives 0.4, 1.2 gives full black, 2
  // gives 0.5, and from 2.5 on it is 0.
  signals().black_overlay_wanted.emit(eng::clamp01(p <= kBlackFrom ? p : kBlackUntil - p));
  // Phase 1 is when the overlay reaches full black, so the hero's jump to the generator and the
  // vanishing objects are not seen. An earlier threshold would show them.
  if (crossed(p0, kTakenAway, p) && game)
    if (catch_ene_eye_lvl* script = this_levels_script()) take_hero_to_the_generator(*game, *script);
  if (p >= kFirstEnds) {
    hide_black_overlay();
    if (G::NUI) G::NUI->show_group("game_level");
    ev.next_EV();
  }
}

void EV_lvl_eye_catch_fin2part(events& ev) {
  G* game = G::GAME;
  catch_ene_eye_lvl* script = this_levels_script();
  // Tested on every frame before the phase is touched; with nothing to animate the event leaves at
  // once, so the queue behind it is not held up.
  if (!game || !script || !script->eye_generator) {
    ev.next_EV();
    return;
  }
  const events::record rec = ev.EV;
  const float p0 = rec->phase;
  rec->phase += ev.world().time().delta;
  const float p = rec->phase;
  const eng::Vec3 at = script->eye_generator->position();
  if (p0 == 0) {
    rec->hold_cam = true;
    hide_ui_groups();
    game->play_sound("eye_generator", false, false);
  }
  if (crossed(p0, kEyeOpens, p)) {
    if (script->eye_UV) script->eye_UV->setframe(static_cast<float>(kEyeOpen));
    game->play_sound("victim_find_target", false, true);
  }
  if (p > kEyeOpens) pop_eye(*script, p - kEyeOpens);
  if (crossed(p0, kEyeWide, p)) give_power_up(*game, *script, at);
  throw_sparks(*game, at, p);
  // The shake is written anew each frame and grows with the phase, 0.2 at phase 2 and just under
  // 0.4 before phase 4; after that this event no longer sets it.
  if (p < kEyeWide) game->cam_shake = p * kShakePerSecond;
  if (crossed(p0, kEyeCloses, p)) {
    if (script->eye_UV) script->eye_UV->setframe(static_cast<float>(kEyeShut));
    game->play_sound("throwing", false, true);
  }
  // From here both pops run in the same frame. At phase 5.85 the earlier call passes 1 and this
  // one 0.35, so this one must come second to have the last word.
  if (p > kEyeCloses) pop_eye(*script, p - kEyeCloses);
  if (p > kSecondEnds) {
    if (G::NUI) G::NUI->show_group("game_level");
    // The follow-up is queued before this event gives up its place.
    ev.add_EV("EV_all_victim_allert", false);
    ev.next_EV();
  }
  ease_camera_root(at + kCameraOffset, kCameraDrift * ev.world().time().delta);
}

}  // namespace grimstep
