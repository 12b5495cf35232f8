#include "game/actors/hidden_enemies.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/actors/victim.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// A revealed enemy falls along this line onto its cell, scaled by `show_ene`.
constexpr eng::Vec3 kDropLine{0, 1, 1};
// Phase units per second of the drop; it starts at -0.5, so the enemy shows
// a third of a second in.
constexpr float kDropSpeed = 1.5f;
constexpr float kDropShows = 0;
constexpr float kDropSounds = 0.4f;
constexpr float kDropLands = 0.5f;
constexpr float kDropEnds = 1;
// A cinematic enemy's reveal holds the turn for three pauses.
constexpr int kCinematicPauses = 3;

// The focus reveal: the enemy appears, lands, and the screen comes back.
constexpr float kFocusShows = 1.25f;
constexpr float kFocusLands = 1.7f;
constexpr float kFocusEnds = 2.5f;
constexpr float kFocusDropSpeed = 1.2f;
constexpr float kFocusCamera = 10;  // per second, the camera's share of the way left
// The landing raises a row of dust puffs across the enemy's cell.
constexpr int kDustPuffs = 10;
constexpr eng::Vec3 kDustRowStart{-0.5f, 1, 0};
constexpr eng::Vec3 kDustSpacing{0.2f, 0, 0};
constexpr eng::Vec3 kBossCentre{0.5f, 0, 0.5f};

// An entry of `show_after` that no longer holds the enemy back: the enemy
// itself (it shows at the first check), an open gate, a victim that met the hero.
bool satisfied(eng::Object& entry, const ene& e) {
  if (&entry == e.object()) return true;
  if (ask(signals().gate_open_asked, entry)) return true;
  const victim* v = entry.get_component<victim>();
  return v && v->find_hero;
}

// The cell a revealed enemy lands on: the first free one of its 3 by 3
// square in shuffled order, its own cell first when it does not fall at
// random; nothing when all of them are taken.
std::optional<eng::Vec3> landing_cell(G& game, events& ev, const ene& e, const obj& body) {
  const eng::Vec3 here = e.object()->position();
  std::vector<eng::Vec3> square;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz)
      square.push_back(here + eng::Vec3(static_cast<float>(dx), 0, static_cast<float>(dz)));
  std::vector<eng::Vec3> candidates = ev.ShuffleV3List(square);
  if (!e.fall_rnd_place) candidates.insert(candidates.begin(), here);
  for (const eng::Vec3 c : candidates)
    if (!game.out_of_world(c) && !game.get_obj(c, &body)) return c;
  return std::nullopt;
}

// The first look: every hidden enemy whose list is met leaves its hiding
// place for a free cell and joins the drop, or vanishes without one.
void reveal_met(G& game, events& ev) {
  const events::record rec = ev.EV;
  // Destroying is deferred to the frame's end, so the list stays as it is.
  for (const eng::Ref<ene>& ref : game.cur_level.ENES) {
    ene* e = ref.get();
    obj* body = e ? e->OBJ.get() : nullptr;
    if (!body || e->show_after.empty()) continue;
    eng::drop_gone(e->show_after);
    std::erase_if(e->show_after,
                  [e](const eng::Ref<eng::Object>& entry) { return satisfied(*entry, *e); });
    if (!e->show_after.empty()) continue;
    game.grid_remove_obj(body->Vto, body);
    if (const std::optional<eng::Vec3> cell = landing_cell(game, ev, *e, *body)) {
      body->pos2(*cell);
      body->hide_from_get_obj = false;
      rec->E_list.emplace_back(e);
    } else {
      game.world().destroy(e->object());
    }
  }
}

void show_falling(G& game, events& ev, ene& e, obj& body) {
  body.hide_from_get_obj = false;
  body.enable_meshrender(true);
  if (e.cinematic) {
    game.cur_level.cinematic_mod = true;
    signals().screen_wanted.emit("cinematic");
    for (int i = 0; i < kCinematicPauses; ++i) ev.add_EV("EV_pause", false);
  }
  e.set_frame(e.anim.fall);
}

}  // namespace

void EV_check_hiden_ene(events& ev) {
  G* game = G::GAME;
  const events::record rec = ev.EV;
  if (!game) {
    ev.next_EV();
    return;
  }
  if (rec->phase == -0.5f) reveal_met(*game, ev);
  eng::drop_gone(rec->E_list);
  if (rec->E_list.empty()) {
    ev.next_EV();
    return;
  }
  const float p0 = rec->phase;
  rec->phase += kDropSpeed * ev.world().time().delta;
  const float p = rec->phase;
  for (const eng::Ref<ene>& ref : rec->E_list) {
    ene& e = *ref;
    obj* body = e.OBJ.get();
    if (!body) continue;
    if (crossed(p0, kDropShows, p)) show_falling(*game, ev, e, *body);
    if (crossed(p0, kDropSounds, p)) game->play_sound("bloob_fall", false, true);
    if (crossed(p0, kDropLands, p)) {
      body->switch_stretch = 1;
      e.set_frame(e.anim.stay);
    }
    e.object()->set_position(body->Vto + kDropLine * game->curves.show_ene.evaluate(p));
  }
  if (p <= kDropEnds) return;
  // Landed, each takes the end of the turn it missed: it may spot a target
  // or strike at once.
  for (const eng::Ref<ene>& ref : rec->E_list)
    if (ene* e = ref.get()) e->end_phase();
  ev.next_EV();
}

void EV_show_hiden_ene_focus(events& ev) {
  G* game = G::GAME;
  const events::record rec = ev.EV;
  ene* e = rec->E.get();
  obj* body = e ? e->OBJ.get() : nullptr;
  if (!game || !body) {
    // An enemy gone in the middle of its reveal still gives the screen back.
    if (game && rec->phase > 0) signals().screen_wanted.emit("game_level");
    ev.next_EV();
    return;
  }
  const float dt = ev.world().time().delta;
  if (rec->phase == 0) {
    signals().screen_wanted.emit("");
    rec->V = e->object()->position() + (e->isboss ? kBossCentre : eng::Vec3{});
  }
  const float p0 = rec->phase;
  rec->phase += dt;
  const float p = rec->phase;
  if (G::CamRoot) {
    const eng::Object* h = game->cur_level.heroT.get();
    const eng::Vec3 from = h ? h->position() : rec->V;
    const eng::Vec3 goal = eng::lerp(from, rec->V, eng::clamp01(p));
    G::CamRoot->set_position(
        eng::lerp(G::CamRoot->position(), goal, eng::clamp01(kFocusCamera * dt)));
  }
  if (crossed(p0, kFocusShows, p)) {
    body->hide_from_get_obj = false;
    body->enable_meshrender(true);
    e->show_after.clear();
    e->set_frame(e->anim.fall);
  }
  if (crossed(p0, kFocusLands, p)) {
    for (int i = 0; i < kDustPuffs; ++i)
      game->add_effect("dust_floor",
                       body->Vto + (kDustRowStart + kDustSpacing * static_cast<float>(i)), 1);
    body->switch_stretch = 1;
    e->set_frame(e->anim.stay);
    if (e->isboss) signals().boss_revealed.emit(*e->isboss);
    game->cam_shake = 1;
  }
  e->object()->set_position(
      body->Vto + kDropLine * game->curves.show_ene.evaluate((p - kFocusShows) * kFocusDropSpeed));
  if (p < kFocusEnds) return;
  signals().screen_wanted.emit("game_level");
  ev.next_EV();
}

}  // namespace grimstep
