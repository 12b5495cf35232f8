/*
 * Decides whether a gate is open, frees or blocks its cell to match, and swings the bars and
 * shadow towards that state. check_gate settles opened at once, while on_update moves open_phase
 * after it over several frames. A master gate does the deciding and swinging for its child gates,
 * which take over its opened and open_phase.
 */
#include "game/objects/gate.h"

#include <algorithm>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// The bars' window starts on the sheet's top-right tile and slides up by
// three quarters of a tile as the gate opens.
constexpr eng::Vec2 kShutWindow{0.75f, 0.75f};
constexpr float kWindowTravel = 0.1875f;
constexpr eng::Vec2 kTileScale{0.25f, 0.25f};
// Where the shadow slides to when the gate stands open.
constexpr eng::Vec3 kShadowTravel{0.36f, 0, -0.39f};
constexpr float kShadowHiddenAbove = 0.9f;
// A swing takes a fifth of a second.
constexpr float kSwingSpeed = 5;

bool holds_battery(G& game, const eng::Object& socket) {
  const obj* o = game.get_obj(socket.position());
  return o && o->name == kind::battery;
}

}  // namespace

void gate::reflect(eng::Reflector<gate>& r) {
  r.field("OBJ", &gate::OBJ)
      .field("battery_places", &gate::battery_places)
      .field("child_gates", &gate::child_gates)
      .field("gobjs", &gate::gobjs)
      .field("MR", &gate::MR)
      .field("opened", &gate::opened)
      .field("open_phase", &gate::open_phase)
      .field("one_off", &gate::one_off)
      .field("parent_gate", &gate::parent_gate)
      .field("shadow", &gate::shadow)
      .field("shadowT", &gate::shadowT)
      .method("check_gate", &gate::check_gate)
      .method("update_MR", &gate::update_MR);
}

void gate::on_create() {
  OBJ = object()->get_component<obj>();
  if (G::GAME) add_once(G::GAME->cur_level.GATES, this);
  eng::drop_gone(gobjs);
  for (const eng::Ref<gate>& child : child_gates)
    if (child) child->parent_gate = this;
  if (shadowT) shadow_origin_ = shadowT->local_position();
  // Answers only when asked about its own object, and only ever turns the answer to true, so other
  // listeners' answers survive.
  open_asked_ = signals().gate_open_asked.subscribe([this](eng::Object& o, bool& open) {
    if (&o == object() && opened) open = true;
  });
  // Runs last, once the children know their master and the shadow's rest position is stored,
  // because it already applies the look to all of them.
  check_gate(true);
}

void gate::on_destroy() {
  if (G::GAME) remove_from(G::GAME->cur_level.GATES, this);
}

bool gate::someone_in_gateway() const {
  G* game = G::GAME;
  if (!game) return false;
  if (game->get_obj(object()->position(), OBJ.get())) return true;
  return std::any_of(child_gates.begin(), child_gates.end(), [game](const eng::Ref<gate>& child) {
    return child && game->get_obj(child->object()->position(), child->OBJ.get());
  });
}

// A missing socket keeps the gate shut, whereas a missing guard counts as gone. With both lists
// empty the conditions hold and the gate is open.
bool gate::conditions_hold() {
  G* game = G::GAME;
  for (const eng::Ref<eng::Object>& socket : battery_places)
    if (!socket || !game || !holds_battery(*game, *socket)) return false;
  eng::drop_gone(gobjs);
  return gobjs.empty();
}

void gate::check_gate(bool immediately) {
  if (!parent_gate) {
    // A gate never closes on anything, so it stays open without asking further.
    opened = someone_in_gateway() || conditions_hold();
    if (opened && one_off) {
      // With no sockets and guards left to ask about, conditions_hold returns true at every later
      // check.
      battery_places.clear();
      gobjs.clear();
    }
  }
  apply_opened(immediately);
}

// The grid object follows opened straight away, so the way is free or blocked before the swing has
// been drawn.
void gate::apply_opened(bool immediately) {
  if (OBJ) OBJ->hide_from_get_obj = opened;
  if (!parent_gate)
    for (const eng::Ref<gate>& child : child_gates) {
      if (!child) continue;
      child->opened = opened;
      if (child->OBJ) child->OBJ->hide_from_get_obj = opened;
    }
  if (!immediately) return;
  open_phase = opened ? 1.0f : 0.0f;
  update_MR();
}

void gate::update_MR() {
  if (MR) {
    if (eng::Material* m = material_.of(*MR)) {
      // The vertical offset runs from 0.75 when shut to 0.9375 when open; at half phase it is
      // 0.84375.
      m->main_texture_offset = {kShutWindow.x, kShutWindow.y + kWindowTravel * open_phase};
      m->main_texture_scale = kTileScale;
    }
  }
  if (shadowT) shadowT->set_local_position(shadow_origin_ + kShadowTravel * open_phase);
  if (shadow) shadow->set_active(open_phase <= kShadowHiddenAbove);
  if (parent_gate) return;
  for (const eng::Ref<gate>& child : child_gates) {
    if (!child) continue;
    child->open_phase = open_phase;
    // The child has a parent_gate, so its call draws its own bars and shadow and goes no deeper.
    child->update_MR();
  }
}

void gate::on_update() {
  // A child's phase is written by its master; stepping it here as well would move it twice.
  if (parent_gate) return;
  const float step = kSwingSpeed * world().time().delta;
  if (opened && open_phase < 1) {
    // The sound plays only when a swing starts from a full stop; a gate that turns back halfway
    // stays silent. The clamps below land exactly on 0 and 1, which these equality tests rely on.
    if (open_phase == 0 && G::GAME) G::GAME->play_sound("gate_open", false, true);
    open_phase = std::min(1.0f, open_phase + step);
    update_MR();
  } else if (!opened && open_phase > 0) {
    if (open_phase == 1 && G::GAME) G::GAME->play_sound("gate_close", false, true);
    open_phase = std::max(0.0f, open_phase - step);
    update_MR();
  }
}

}  // namespace grimstep
