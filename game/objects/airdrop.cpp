/*
 * Refills one cell. After a short countdown it notes the name of what lies there, and later turn
 * ends reach check_followGO, which goes through the reasons to hold back and calls drop when none
 * applies. followGO links the turns: while it refers to a living object, neither the lists nor the
 * cooldown are looked at.
 */
#include "game/objects/airdrop.h"

#include <charconv>
#include <string>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/dynamite.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"
#include "game/objects/ground_cell.h"

namespace grimstep {

namespace {

// Where a drop starts its rise: from the sky a short one, out of a hole a long one.
constexpr float kSkyRise = 0.5f;
constexpr float kHoleRise = 0.8f;
constexpr int kHoleBurst = 10;
constexpr eng::Vec3 kHoleMouth{0, 1, 0.5f};

// The number on dynamite's label, or nothing readable.
bool read_label(const dynamite& d, int& count) {
  if (!d.dynamite_timer) return false;
  const std::string& text = d.dynamite_timer->text;
  // Reads the leading digits, so "12" gives 12. Text that doesn't start with a number, or one too
  // large for an int, fails and leaves count as it was.
  return std::from_chars(text.data(), text.data() + text.size(), count).ec == std::errc();
}

}  // namespace

void airdrop::reflect(eng::Reflector<airdrop>& r) {
  r.field("source_objs", &airdrop::source_objs)
      .field("followGO", &airdrop::followGO)
      .field("initializ_timer", &airdrop::initializ_timer)
      .field("kill_after", &airdrop::kill_after)
      .field("active_after", &airdrop::active_after)
      .field("active", &airdrop::active)
      .field("thisOBJ", &airdrop::thisOBJ)
      .field("switch_stretch_wait_delete", &airdrop::switch_stretch_wait_delete)
      .field("dynamite_timer", &airdrop::dynamite_timer)
      .field("emit_from", &airdrop::emit_from)
      .field("drop_culldown", &airdrop::drop_culldown);
}

void airdrop::on_create() {
  if (thisOBJ) thisOBJ->is_airdrop = this;
  turn_ended_ = signals().airdrop_turn_ended.subscribe([this](airdrop& a) {
    // The signal carries the dropper whose turn ended, and the others must not react to it.
    if (&a == this) check_followGO();
  });
}

void airdrop::on_start() {
  // Clears entries that are already gone, so a list with nothing alive at the start counts as no
  // list and does not shut the dropper down.
  eng::drop_gone(kill_after);
  active = active_after.empty();
}

void airdrop::on_update() {
  // Runs once, in the third update for a timer of 3; a timer that starts at 0 skips the look.
  if (initializ_timer > 0 && --initializ_timer == 0) look_at_cell();
  if (switch_stretch_wait_delete && (!thisOBJ || thisOBJ->switch_stretch <= 0)) world().destroy(object());
}

eng::Object* airdrop::cell_thing() const {
  G* game = G::GAME;
  obj* o = game ? game->get_obj(ground_cell(*object()), thisOBJ.get()) : nullptr;
  return o ? o->object() : nullptr;
}

void airdrop::look_at_cell() {
  eng::Object* found = cell_thing();
  if (!found) return;
  followGO = found;
  source_objs.push_back(found->name());
  const obj* o = found->get_component<obj>();
  if (o && o->is_dynamite) read_label(*o->is_dynamite, dynamite_timer);
}

void airdrop::check_followGO() {
  if (followGO || source_objs.empty()) return;
  if (!active) {
    // Held back until the last of its list is gone; a dropper that was shut
    // down has none left and stays idle.
    if (active_after.empty()) return;
    eng::drop_gone(active_after);
    if (!active_after.empty()) return;
    active = true;
  }
  const bool had_kill_list = !kill_after.empty();
  eng::drop_gone(kill_after);
  if (had_kill_list && kill_after.empty()) {
    // Inactive with an empty active_after is the shut-down state: further turns return early above
    // until on_update destroys the object.
    active = false;
    if (thisOBJ) thisOBJ->switch_stretch = 1;
    switch_stretch_wait_delete = true;
    return;
  }
  // Counts down only on turns when the last drop is gone. With 3 set by a hole, three such turns
  // bring it to 0 and the fourth can drop.
  if (drop_culldown > 0) {
    --drop_culldown;
    return;
  }
  if (!cell_thing()) drop(true);
}

void airdrop::drop(bool add_ev_ph_obj_from_box) {
  G* game = G::GAME;
  if (!game || source_objs.empty()) return;
  const int pick = world().random().range(0, static_cast<int>(source_objs.size()));
  eng::Object* made = game->add_obj(source_objs[static_cast<size_t>(pick)], ground_cell(*object()));
  // Stored before the check for an obj, so a thing without one also holds back the next drop. If
  // nothing was made it stays empty, and a later turn tries again.
  followGO = made;
  obj* o = made ? made->get_component<obj>() : nullptr;
  if (!o) return;
  if (emit_from == _drop_type::airdrop) {
    o->phase_obj_from_box = kSkyRise;
    game->play_sound("airdrop", false, true);
  } else {
    // Either rise must be set before the event is queued below, since that event ends as soon as
    // the phase is 0.
    o->phase_obj_from_box = kHoleRise;
    drop_culldown = kHoleCulldown;
    if (thisOBJ) thisOBJ->switch_stretch = 1;
    game->add_effect("boss1_add_child", object()->position() + kHoleMouth, kHoleBurst);
    game->play_sound("enedrop_emit", false, true);
  }
  if (o->is_dynamite && o->is_dynamite->dynamite_timer)
    o->is_dynamite->dynamite_timer->text = std::to_string(dynamite_timer);
  if (add_ev_ph_obj_from_box && G::EV) G::EV->add_EV_phase_obj_from_box(o);
  if (made->child_count() > 0) made->child(0)->set_active(false);
}

}  // namespace grimstep
