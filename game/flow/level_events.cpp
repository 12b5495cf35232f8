#include "game/flow/level_events.h"

#include <algorithm>
#include <string>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/check_point.h"
#include "game/core/events.h"
#include "game/features/analytic.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// A fade lasts half a second.
constexpr float kFadeSpeed = 2;
// The parachutist's path in the overlay: above the screen, hanging in view,
// fallen out at the bottom.
const eng::Vec3 kChuteAbove{-32.5f, 160, -0.5f};
const eng::Vec3 kChuteInView{-15, 35, -0.5f};
const eng::Vec3 kChuteBelow{2.5f, -90, -0.5f};
// How far the wind's streaks scroll over a fade, in texture heights.
constexpr float kWindScroll = 0.125f;
// The parachutist drops in only when a level is entered from these screens.
constexpr const char* kChuteScreens[] = {"daily_calendar", "main_menu", "fin_level_screen"};

constexpr float kDeathScreenDelay = 0.5f;
// The daily challenge's level, whose deaths are no failed story level.
constexpr const char* kDailyLevel = "daily";

// The checkpoint is taken (or offered) this far into the event, and the
// event ends at kCheckpointEnd unless the offer is open.
constexpr float kCheckpointSpeed = 1.5f;
constexpr float kCheckpointDecide = 0.1f;
constexpr float kCheckpointEnd = 0.3f;
constexpr const char* kCheckpointOffer = "checkpoint_screen";

// The fade overlay, or nullptr when the UI has no black screen to fade: then
// a fade has nothing to show and does not hold the queue.
nui::_post* overlay() { return G::NUI && G::NUI->post.black ? &G::NUI->post : nullptr; }

float veloc(float t) { return G::GAME ? G::GAME->curves.phase_veloc.evaluate(t) : t; }

// The widget's own colour with the given opacity.
void set_opacity(eng::Graphic* g, float alpha) {
  if (g) g->colour.a = std::clamp(alpha, 0.0f, 1.0f);
}

eng::Image* image_of(eng::Object* o) { return o ? o->get_component<eng::Image>() : nullptr; }

eng::Image* chute_image(const nui::_post& post, size_t child) {
  eng::Object* chute = post.parachutist.get();
  return chute && chute->child_count() > child ? image_of(chute->child(child)) : nullptr;
}

void show_black(const nui::_post& post, float alpha) {
  eng::Image* black = post.black.get();
  if (!black) return;
  black->colour = {0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)};
  black->object()->set_active(true);
}

bool entering_from_menu_screen() {
  if (!G::NUI) return false;
  return std::any_of(std::begin(kChuteScreens), std::end(kChuteScreens),
                     [](const char* screen) { return G::NUI->cur_group == screen; });
}

// The figure under the canopy wears the selected character's skin in its
// own colours; without one it keeps its stand-in picture.
void dress_figure(const nui::_post& post) {
  eng::Image* figure = chute_image(post, 1);
  const G* game = G::GAME;
  if (!figure || !game || !G::PL) return;
  const G::_chars* c = game->character(G::PL->cur_hero);
  if (!c || c->skin.empty()) return;
  figure->set_sprite(c->skin);
  figure->colour = {1, 1, 1, figure->colour.a};
}

void show_parachutist(const nui::_post& post) {
  if (!post.parachutist) return;
  post.parachutist->set_active(true);
  dress_figure(post);
  if (post.wind) post.wind->set_active(true);
}

// One frame of the parachutist's flight: where it hangs, how much of it
// shows and how far the wind has scrolled.
void fly(const nui::_post& post, eng::Vec3 at, float alpha, float wind_scroll) {
  post.parachutist->set_local_position(at);
  set_opacity(chute_image(post, 0), alpha);
  set_opacity(chute_image(post, 1), alpha);
  eng::Image* wind = image_of(post.wind.get());
  set_opacity(wind, alpha);
  // An image's texture tile lives in the shared material of its sheet.
  if (wind && !wind->sprite.empty())
    wind->world().materials().get_or_create(wind->sprite).main_texture_offset = {0, wind_scroll * kWindScroll};
}

}  // namespace

bool parachutist_shown() {
  const nui::_post* post = overlay();
  return post && post->parachutist && post->parachutist->active_self();
}

void EV_fade_on(events& ev) {
  events::_events& e = *ev.EV;
  const nui::_post* post = overlay();
  if (!post) {
    ev.next_EV();
    return;
  }
  if (e.phase == 0) {
    e.hold_cam = true;
    if (entering_from_menu_screen()) show_parachutist(*post);
  }
  e.phase += kFadeSpeed * ev.world().time().delta;
  show_black(*post, e.phase);
  if (parachutist_shown()) {
    const float drop = veloc(1 - e.phase);
    fly(*post, eng::lerp(kChuteAbove, kChuteInView, 1 - drop), e.phase, drop);
  }
  if (e.phase > 1) ev.next_EV();
}

void EV_load_level(events& ev) {
  // The load replaces the queue, so the name is taken before it goes.
  const std::string name = ev.EV->ST1;
  ev.next_EV();
  if (G::GAME) G::GAME->load_level_go(name);
}

void EV_fade_off(events& ev) {
  events::_events& e = *ev.EV;
  const nui::_post* post = overlay();
  if (!post) {
    ev.next_EV();
    return;
  }
  e.phase += kFadeSpeed * ev.world().time().delta;
  show_black(*post, 1 - e.phase);
  if (parachutist_shown()) {
    const float fall = veloc(e.phase);
    fly(*post, eng::lerp(kChuteInView, kChuteBelow, fall), 1 - e.phase, -fall);
  }
  if (e.phase <= 1) return;
  post->black->object()->set_active(false);
  if (parachutist_shown()) {
    post->parachutist->set_active(false);
    if (post->wind) post->wind->set_active(false);
  }
  ev.next_EV();
}

void EV_show_dead_screen(events& ev) {
  ev.EV->phase += ev.world().time().delta;
  if (ev.EV->phase <= kDeathScreenDelay) return;
  if (G::GAME && G::ANAL) {
    const std::string& level = G::GAME->cur_level.name;
    if (!level.empty() && level != kDailyLevel) G::ANAL->dead_on_level(level);
  }
  ev.next_EV();
  if (G::NUI) G::NUI->show_group("dead_screen");
  if (G::GAME) G::GAME->play_sound("click", false, true);
}

void EV_checkpoints(events& ev) {
  events::_events& e = *ev.EV;
  const eng::Object* hero_node = G::GAME ? G::GAME->cur_level.heroT.get() : nullptr;
  if (!hero_node) {
    ev.next_EV();
    return;
  }
  Fobj* tile = player::checkpoint_tile_at(hero_node->position());
  if (tile && !tile->object()->active_in_hierarchy()) tile = nullptr;
  if (tile) e.B = true;
  if (!e.B) {
    ev.next_EV();
    return;
  }
  const float before = e.phase;
  e.phase += kCheckpointSpeed * ev.world().time().delta;
  if (crossed(before, kCheckpointDecide, e.phase) && tile) {
    if (tile->is_checkpoint->opened) {
      if (G::PL) G::PL->set_checkpoint();
      if (G::NUI) G::NUI->show_group("game_level");
    } else if (G::NUI) {
      G::NUI->show_group(kCheckpointOffer);
    }
  }
  if (e.phase > kCheckpointEnd) {
    e.phase = kCheckpointEnd;
    if (!G::NUI || G::NUI->cur_group != kCheckpointOffer) ev.next_EV();
  }
}

}  // namespace grimstep
