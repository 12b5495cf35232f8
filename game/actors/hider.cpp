/*
 * Takes a cover from start to removal. It joins the level's list, then a check or another cover
 * attached to it raises hide, and the per-frame update fades the material and destroys the object.
 * The hide flag links these steps and is not lowered again here, so a removal once begun runs to
 * its end.
 */
#include "game/actors/hider.h"

#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"

namespace grimstep {

namespace {

// Per second: the fade from half the timer to nothing takes a tenth of a second.
constexpr float kFadeSpeed = 5;

}  // namespace

void hider::reflect(eng::Reflector<hider>& r) {
  r.field("root", &hider::root)
      .field("MESHS", &hider::MESHS)
      .field("targets", &hider::targets)
      .field("attached", &hider::attached)
      .field("ignore_attach", &hider::ignore_attach)
      .field("hide", &hider::hide)
      .field("hide_phase", &hider::hide_phase)
      .field("set_alpha", &hider::set_alpha)
      .method("check_targets", &hider::check_targets)
      .method("hide_true", &hider::hide_true);
}

void hider::on_start() {
  // Targets already gone at the start are dropped here, so their absence does not set off a
  // removal later.
  eng::drop_gone(targets);
  if (root) root->set_active(false);
  // A cover without targets stays for good: no check ever removes it.
  if (!targets.empty() && G::GAME) add_once(G::GAME->cur_level.HIDERS, this);
}

void hider::check_targets() {
  if (hide) return;
  if (targets.empty()) {
    hide_true();
    return;
  }
  for (const eng::Ref<eng::Object>& target : targets) {
    const bool opened_gate = target && ask(signals().gate_open_asked, *target);
    if (!target || opened_gate) {
      hide_true();
      return;
    }
  }
}

void hider::hide_true() {
  // Set before the loop, so covers attached to each other in a ring stop at the hide test instead
  // of recursing without end.
  hide = true;
  if (ignore_attach) return;
  for (const eng::Ref<hider>& other : attached)
    if (other && !other->hide) other->hide_true();
}

void hider::on_update() {
  if (hide) {
    // With hide_phase starting at 0.5, the first fading frame still draws alpha 1; at 0.25 the
    // alpha is 0.5.
    set_cover_alpha(hide_phase * 2);
    hide_phase -= kFadeSpeed * world().time().delta;
    if (hide_phase < 0) world().destroy(object());
  } else if (set_alpha > 0 && --set_alpha == 0) {
    set_cover_alpha(1);
  }
}

void hider::on_destroy() {
  if (!G::GAME) return;
  remove_from(G::GAME->cur_level.HIDERS, this);
  G::GAME->check_XEV_HIDERS();
}

void hider::set_cover_alpha(float alpha) {
  eng::Renderer* cover = MESHS ? MESHS->get_component_in_children<eng::Renderer>(true) : nullptr;
  eng::Material* material = cover ? cover_material_.of(*cover) : nullptr;
  if (!material) return;
  eng::Color tint = material->colour(eng::Material::kTint);
  tint.a = alpha;
  material->set_colour(eng::Material::kTint, tint);
}

}  // namespace grimstep
