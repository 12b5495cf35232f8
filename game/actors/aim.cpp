/*
 * Decides for each line of markers which cells are shown and which can be struck, then fades the
 * result in. update_aim walks the lines outwards and resets the fade, and on_update advances it
 * once the event queue is empty. check_aimed and part_of only read the layout, so their answers
 * are as fresh as the last update_aim. Marker opacity is derived from the hit areas that
 * update_aim switches, which is why the fade has to start over with each layout.
 */
#include "game/actors/aim.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// The fade: where it starts, how long it waits, how fast it runs and where
// it stops. From -0.1 to 0.2 at 3 per second takes a tenth of a second.
constexpr float kFadeStart = -0.1f;
constexpr int kFadeHoldFrames = 2;
constexpr float kFadeSpeed = 3;
constexpr float kFadeEnd = 0.2f;
// How opaque a marker is against the fade: a target fully, a marker whose
// hit area is off (a plain path) faintly, a marker without one in between.
constexpr float kTargetAlpha = 1;
constexpr float kPathAlpha = 0.25f;
constexpr float kPlainAlpha = 0.75f;

// Also false when there is no event queue at all, so the fade then stays at its start.
bool queue_idle() { return G::EV && G::EV->EVS.empty(); }

}  // namespace

void aim::_chain_part::reflect(eng::Reflector<_chain_part>& r) {
  r.field("T", &_chain_part::T)
      .field("G", &_chain_part::marker)
      .field("SC", &_chain_part::SC)
      .field("MR", &_chain_part::MR);
}

void aim::_chain::reflect(eng::Reflector<_chain>& r) { r.field("GO", &_chain::GO); }

void aim::reflect(eng::Reflector<aim>& r) {
  r.field("force_aim", &aim::force_aim)
      .field("show_only_last", &aim::show_only_last)
      .field("only_empty_grid", &aim::only_empty_grid)
      .field("chain", &aim::chain)
      .field("mainM", &aim::mainM)
      .field("reloadM", &aim::reloadM)
      .field("alpha_phase", &aim::alpha_phase)
      .field("alpha_phase_hold", &aim::alpha_phase_hold)
      .field("npc", &aim::npc)
      .field("root", &aim::root);
}

// Sides above 0 belong to the hero, so an enemy's aim never reloads. A missing hero or item counts
// as ready.
bool aim::reloading() const {
  if (npc <= 0 || !G::GAME) return false;
  const hero* h = G::GAME->cur_level.heroS.get();
  const hero::_item* it = h ? h->current_item() : nullptr;
  return it && it->count <= 0;
}

void aim::restart() {
  if (G::GAME) add_once(G::GAME->cur_level.AIMS, this);
  restart_fade();
}

// The material goes first: copying it replaces the tint, and set_alpha_phase must then write the
// alpha into the new one. At -0.1 the clamped alpha is 0, so nothing shows yet.
void aim::restart_fade() {
  // The material follows the item's stock in the start routine too, so that
  // an aim shown for the first time while its item is empty keeps the
  // reload look.
  set_chain_material(reloading() ? reloadM : mainM);
  alpha_phase = kFadeStart;
  alpha_phase_hold = kFadeHoldFrames;
  set_alpha_phase();
}

// Hold frames count down only while the queue is idle. With a delta of 0.04 the phase then goes
// -0.1, 0.02, 0.14, 0.2, the last step cut from 0.26 so that the first test ends the fade. Delta
// is scaled time, so a time scale of 0 freezes it.
void aim::on_update() {
  if (alpha_phase >= kFadeEnd || !queue_idle()) return;
  if (alpha_phase_hold > 0) {
    --alpha_phase_hold;
    return;
  }
  alpha_phase = std::min(kFadeEnd, alpha_phase + kFadeSpeed * world().time().delta);
  set_alpha_phase();
}

void aim::set_chain_material(const std::string& M) {
  if (M.empty()) return;
  const eng::Material& source = world().materials().get_or_create(M);
  for (_chain& c : chain)
    for (_chain_part& part : c.GO) {
      eng::Material* own = part.MR ? part.material_.of(*part.MR) : nullptr;
      if (!own) continue;
      // The assignment copies the source's name too, so the part's own name is saved and put back.
      const std::string own_name = own->name;
      *own = source;
      own->name = own_name;
    }
}

// Alpha peaks at 0.2 * 3 = 0.6, which gives a target 0.6, a plain marker 0.45 and a path marker
// 0.15. Listeners get the value before that share is applied.
void aim::set_alpha_phase() {
  const float alpha = eng::clamp01(alpha_phase * 3);
  signals().aim_faded.emit(*this, alpha);
  for (_chain& c : chain)
    for (_chain_part& part : c.GO) {
      eng::Material* own = part.MR ? part.material_.of(*part.MR) : nullptr;
      if (!own) continue;
      const eng::SphereCollider* hit_area = part.SC.get();
      const float share = !hit_area ? kPlainAlpha : hit_area->enabled() ? kTargetAlpha : kPathAlpha;
      eng::Color tint = own->colour(eng::Material::kTint);
      tint.a = alpha * share;
      own->set_colour(eng::Material::kTint, tint);
    }
}

// The signal goes out even when the part has no hit area or its state is unchanged, and its node
// may be null.
void aim::set_col(_chain_part& part, bool enabled) {
  if (part.SC) part.SC->set_enabled(enabled);
  signals().aim_part_switched.emit(*this, part.T.get(), enabled);
}

void aim::set_marker_shown(_chain_part& part, bool shown) {
  if (part.marker) part.marker->set_active(shown);
}

// Lays out before activating, so the aim never appears with stale markers; false is needed because
// the aim may still be hidden.
void aim::show_aim() {
  update_aim(false);
  object()->set_active(true);
}

void aim::update_aim(bool only_active) {
  if (only_active && !object()->active_self()) return;
  G* game = G::GAME;
  if (!game) return;
  if (root) object()->set_position(root->position());
  restart_fade();
  const bool reload = reloading();

  for (_chain& line : chain) {
    // Both flags run along the line. Once open is false every later cell is hidden; once target is
    // true it holds for the cells behind, unless force_aim decides afresh at the last cell. For a
    // hero's plain aim over an empty cell, a blocking enemy that can be aimed at and a third cell,
    // the result is a faint marker, a target and a hidden marker.
    bool target = false;
    bool open = true;
    for (size_t i = 0; i < line.GO.size(); ++i) {
      _chain_part& part = line.GO[i];
      const bool last = i + 1 == line.GO.size();
      // Hidden markers are never struck, whichever object carries the hit area.
      const auto close_line = [&] {
        set_col(part, false);
        set_marker_shown(part, false);
        open = false;
      };
      if (!open || !part.T || game->out_of_world(part.T->position())) {
        close_line();
        continue;
      }
      const obj* o = game->get_obj(part.T->position());
      if (o && o->aiming) {
        bool ok = false;
        // An object on the owner's own side never becomes a target here; it ends the line unless
        // the aim is thrown or looks for a landing cell.
        if (o->npc == npc) {
          ok = force_aim || only_empty_grid;
        } else if (o->name != kind::wall) {
          target = true;
          ok = true;
        } else {
          if (force_aim) target = true;
          ok = force_aim;
        }
        // A thrown item does not fly past a fixed neutral obstacle.
        if (force_aim && !last && o->aim_block && !o->moveable && o->npc == 0) ok = false;
        if (!ok) {
          close_line();
          continue;
        }
      } else if (o) {
        // Objects that can't be aimed at stop the line only if they block. An enemy's aim still
        // passes blockers on the hero's side; the hero's passes a blocker only if it is moveable
        // and the aim is thrown or seeks a landing cell.
        const bool passes = npc <= 0 ? !o->aim_block || o->npc > 0
                                     : !o->aim_block || (o->moveable && (force_aim || only_empty_grid));
        if (!passes) {
          close_line();
          continue;
        }
      }
      if (force_aim) {
        if (!last) {
          // A thrown item passes over the cells before the last unseen.
          target = false;
          set_col(part, false);
          set_marker_shown(part, false);
          continue;
        }
        // Overrides what the walk found: a thrown item may strike an empty last cell, but a
        // landing cell must hold no object.
        target = !(only_empty_grid && o);
      }
      if (target && !reload) {
        set_col(part, true);
        set_marker_shown(part, true);
        if (o && (o->aim_block || o->name == kind::wall)) open = false;
      } else {
        // Not strikable, or the item is empty: the marker stays as a faint path, except for thrown
        // items, which show nothing.
        set_col(part, false);
        set_marker_shown(part, !force_aim);
      }
    }
  }
}

// Goes by the marker's own active flag and not by its hit area, so an object on a path marker
// counts as aimed too.
bool aim::check_aimed(const eng::Object* Target) {
  G* game = G::GAME;
  if (!game || !Target) return false;
  for (const _chain& line : chain)
    for (const _chain_part& part : line.GO) {
      if (!part.marker || !part.marker->active_self() || !part.T) continue;
      const obj* o = game->get_obj(part.T->position());
      if (o && o->object() == Target) return true;
    }
  return false;
}

// The null check keeps a part with an empty reference from matching. The result points into chain
// and is invalid once the lists change.
const aim::_chain_part* aim::part_of(const eng::Object* hit) const {
  if (!hit) return nullptr;
  for (const _chain& line : chain)
    for (const _chain_part& part : line.GO)
      if (part.T.get() == hit || part.marker.get() == hit) return &part;
  return nullptr;
}

void EV_show_aims(events& ev) {
  const hero* h = G::GAME ? G::GAME->cur_level.heroS.get() : nullptr;
  if (const hero::_item* it = h ? h->current_item() : nullptr; it && it->AIM && it->enable)
    it->AIM->show_aim();
  ev.next_EV();
}

}  // namespace grimstep
