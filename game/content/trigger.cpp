/*
 * Lets level content react to what stands on chosen cells. A trigger lists itself in the level's
 * TRIGGERS unless it is another trigger's child; EV_check_triggers walks that list, and check
 * looks up the grid object on the trigger's own cell, then on its children's, and invokes
 * trigger_event on a match. The other public methods are mostly actions for content to bind to
 * that event: some act at once, others append events to the queue, and many remove their trigger.
 * A removal takes the trigger off the list before destroying it, because a running check consults
 * the list.
 */
#include "game/content/trigger.h"

#include <algorithm>

#include "engine/kv_store.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/actors/ene.h"
#include "game/actors/sleeping.h"
#include "game/content/cutscene.h"
#include "game/content/tutor.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/progress/level_statistics.h"
#include "game/progress/player.h"

namespace grimstep {

namespace {

// Pauses before a fade that a trigger asks for, and before a morph into an eye.
constexpr int kPausesBeforeFade = 4;
constexpr int kPausesBeforeMorph = 2;

G::_level* level_state() { return G::GAME ? &G::GAME->cur_level : nullptr; }

// The thing a hero-only trigger answers to: the steered enemy on a level
// without a hero, else the hero.
obj* player_body() {
  G::_level* lv = level_state();
  if (!lv) return nullptr;
  if (lv->lvl && lv->lvl->controlable_ene) return lv->lvl->controlable_ene.get();
  return lv->heroO.get();
}

// A part of the level being played.
std::string part_of_this_level(const std::string& part_name) {
  return level_part_name(G::GAME ? G::GAME->cur_level.name : std::string(), part_name);
}

// Adds the event behind what is already queued; without a queue the request is dropped.
void append(const char* name) {
  if (G::EV) G::EV->add_EV(name, false);
}

// Both bosses start alike: the gates are settled and a pause runs before
// the fight.
void start_boss_fight(const char* boss_start) {
  append("EV_check_gates");
  append("EV_pause");
  append(boss_start);
}

// Keeps one waiting event of a name, for checks that several actions may ask for in the same turn.
void append_unless_queued(const char* name) {
  if (G::EV && !G::EV->EV_exist(name)) G::EV->add_EV(name, false);
}

}  // namespace

// Content binds fields and actions by these strings, so a renamed one no longer matches the levels
// that use it, and a new action needs its own line here.
void trigger::reflect(eng::Reflector<trigger>& r) {
  r.field("only_by_hero", &trigger::only_by_hero)
      .field("mesh", &trigger::mesh)
      .field("trigger_event", &trigger::trigger_event)
      .field("childs", &trigger::childs)
      .field("is_child", &trigger::is_child)
      .field("hold_trigger_obj", &trigger::hold_trigger_obj)
      .method("clear_total_lvl_victims", &trigger::clear_total_lvl_victims)
      .method("enable_tutor_grenade", &trigger::enable_tutor_grenade)
      .method("enable_tutor_jetpack", &trigger::enable_tutor_jetpack)
      .method("enable_tutor_move", &trigger::enable_tutor_move)
      .method("enable_tutor_attack", &trigger::enable_tutor_attack)
      .method("show_tutor_run", &trigger::show_tutor_run)
      .method("show_cutscene", &trigger::show_cutscene)
      .method("ADD_EV_fade_off", &trigger::ADD_EV_fade_off)
      .method("all_victim_allert", &trigger::all_victim_allert)
      .method("add_EV_pause", &trigger::add_EV_pause)
      .method("add_EV_check_hiders", &trigger::add_EV_check_hiders)
      .method("fin_level_after_pause", &trigger::fin_level_after_pause)
      .method("fin_level_report", &trigger::fin_level_report)
      .method("load_level", &trigger::load_level)
      .method("load_level_part", &trigger::load_level_part)
      .method("add_EV_load_level_part", &trigger::add_EV_load_level_part)
      .method("clear_EP_targets", &trigger::clear_EP_targets)
      .method("add_EV_show_sign_hero", &trigger::add_EV_show_sign_hero)
      .method("add_EV_start_sleeping", &trigger::add_EV_start_sleeping)
      .method("to_checkpoint_place", &trigger::to_checkpoint_place)
      .method("move_obj_to_CP", &trigger::move_obj_to_CP)
      .method("load_next_level", &trigger::load_next_level)
      .method("goto_main_menu", &trigger::goto_main_menu)
      .method("report_screen_orintation", &trigger::report_screen_orintation)
      .method("add_EV_boss2_start", &trigger::add_EV_boss2_start)
      .method("add_EV_boss3_start", &trigger::add_EV_boss3_start)
      .method("add_EV_fingame_start", &trigger::add_EV_fingame_start)
      .method("add_EV_boss2_end", &trigger::add_EV_boss2_end)
      .method("add_EV_level_66_end_close", &trigger::add_EV_level_66_end_close)
      .method("add_EV_level_01_end", &trigger::add_EV_level_01_end)
      .method("add_EV_lvl_24_phase2", &trigger::add_EV_lvl_24_phase2)
      .method("ene_eye_check_fin_lvl", &trigger::ene_eye_check_fin_lvl)
      .method("destroy_component", &trigger::destroy_component)
      .method("destroy_thisGO", &trigger::destroy_thisGO)
      .method("destroy_thisGO_and_check_hiden_ene", &trigger::destroy_thisGO_and_check_hiden_ene)
      .method("show_game_object", &trigger::show_game_object)
      .method("show_group", &trigger::show_group)
      .method("show_hiden_ene_focus", &trigger::show_hiden_ene_focus)
      .method("mine_bang", &trigger::mine_bang)
      .method("manual_morph2eye", &trigger::manual_morph2eye)
      .method("set_0_life", &trigger::set_0_life)
      .method("hide_GO", &trigger::hide_GO)
      .method("show_GO", &trigger::show_GO);
}

// ---- life

void trigger::on_create() {
  // The model starts hidden and comes up only if this node's own mine registers as visible.
  if (mesh) mesh->set_active(false);
  // A mine is a floor object carrying its trigger; the trigger holds its model.
  mine_shown_ = signals().visible_mine_registered.subscribe([this](Fobj& mine) {
    // The signal reaches every trigger that subscribed, so each compares the node with its own.
    if (mine.object() == object() && mesh) mesh->set_active(true);
  });
  cell_added_ = signals().trigger_cell_added.subscribe([this](eng::Object& t, eng::Object& cell) {
    // Cells announced for other triggers are passed over in the same way.
    if (&t == object()) childs.emplace_back(&cell);
  });
}

void trigger::on_start() {
  // Dead cells go first, as the loop below uses each one unchecked.
  eng::drop_gone(childs);
  G::_level* lv = level_state();
  for (const eng::Ref<eng::Object>& c : childs)
    if (trigger* t = c->get_component<trigger>()) {
      // Nesting is one level deep: the cells a child has listed so far are forgotten, neither
      // checked nor destroyed on its account.
      t->childs.clear();
      t->is_child = true;
      // A child that started before its parent listed itself: it is looked
      // at only through the parent.
      if (lv) remove_from(lv->TRIGGERS, t);
    }
  if (!lv) return;
  // A child that starts after its parent finds is_child already set and never lists itself.
  if (!is_child) add_once(lv->TRIGGERS, this);
  // The flag follows whether the list holds anything, so it is worked out after both the removals
  // and the addition.
  lv->XEV_TRIGGERS = !lv->TRIGGERS.empty();
}

void trigger::on_destroy() {
  // The child cells belong to this trigger and their nodes go with it.
  for (const eng::Ref<eng::Object>& c : childs)
    if (c) world().destroy(c.get());
  if (G* game = G::GAME) {
    // This covers a trigger destroyed from elsewhere; after one of the destroy actions below it is
    // already off the list.
    remove_from(game->cur_level.TRIGGERS, this);
    game->check_XEV_TRIGGERS();
  }
}

// ---- the check

obj* trigger::obj_on_cell() const {
  return G::GAME ? G::GAME->get_obj(object()->position()) : nullptr;
}

bool trigger::check() {
  obj* body = player_body();
  // An empty cell never fires, and without a player body a hero-only trigger can't fire either, as
  // no object equals null.
  const auto fires_for = [&](const obj* o) { return o && (!only_by_hero || o == body); };
  bool fire = fires_for(obj_on_cell());
  // The search stops at the first match, so two occupied cells still invoke the event once. The
  // parent's only_by_hero decides for its children's cells; a child's own setting and event are
  // not consulted.
  for (size_t i = 0; !fire && i < childs.size(); ++i)
    if (childs[i] && G::GAME) fire = fires_for(G::GAME->get_obj(childs[i]->position()));
  // The action may remove this very trigger, so nothing of it is read afterwards; the result is a
  // local.
  if (fire) trigger_event.invoke();
  return fire;
}

void EV_check_triggers(events& ev) {
  if (G::_level* lv = level_state()) {
    // The triggers listed when the check begins, each looked at once. An
    // action may remove triggers from the list at once (its own or others),
    // or add new ones: the removed are passed over, the new wait for the
    // next check, and none is skipped or looked at twice.
    const std::vector<eng::Ref<trigger>> listed = lv->TRIGGERS;
    for (const eng::Ref<trigger>& ref : listed) {
      trigger* t = ref.get();
      // A held trigger is passed over but stays listed, so it is looked at again once the hold is
      // lifted.
      if (!t || t->hold_trigger_obj) continue;
      // With A, B and C listed, if A's action removes B, the copy still holds B but this search no
      // longer finds it, and the walk goes on to C.
      if (std::find(lv->TRIGGERS.begin(), lv->TRIGGERS.end(), ref) == lv->TRIGGERS.end()) continue;
      t->check();
    }
  }
  // Reached without a level too, so the queue never stalls on this event.
  ev.next_EV();
}

// ---- actions

void trigger::clear_total_lvl_victims() {
  if (G::PL) G::PL->total_lvl_victims = 0;
}

void trigger::enable_tutor_grenade() {
  show_tutor_grenade(world());
  // The trigger goes once it has asked for the hint, so stepping on the cell again doesn't bring
  // it back.
  destroy_thisGO();
}

void trigger::enable_tutor_jetpack() {
  show_tutor_jetpack(world());
  destroy_thisGO();
}

void trigger::enable_tutor_move(bool B) {
  show_tutor_move(B);
  destroy_thisGO();
}

void trigger::enable_tutor_attack(bool B) {
  show_tutor_attack(B);
  destroy_thisGO();
}

void trigger::show_tutor_run() {
  // Without a store the player counts as one who has seen it, as with the
  // cutscenes: a run that keeps nothing is no new player's first.
  const eng::KvStore* store = world().store();
  if (store && !store->has(kTutorRun)) signals().screen_wanted.emit(kTutorRun);
  destroy_thisGO();
}

void trigger::show_cutscene(const std::string& name) {
  show_level_cutscene(world(), name);
  destroy_thisGO();
}

// Queues four pauses and then EV_fade_on, so what is already waiting runs before the screen
// changes.
void trigger::ADD_EV_fade_off() {
  for (int i = 0; i < kPausesBeforeFade; ++i) append("EV_pause");
  append("EV_fade_on");
}

void trigger::all_victim_allert() { append("EV_all_victim_allert"); }

void trigger::add_EV_pause() { append("EV_pause"); }

void trigger::add_EV_check_hiders() { append("EV_check_hiders"); }

void trigger::fin_level_after_pause(float _Zoffset) {
  // The place is worked out from the camera root now, not when the event comes up.
  if (G::EV && G::CamRoot) G::EV->add_EV_fin_level_after_pause(G::CamRoot->position() + eng::Vec3{0, 0, _Zoffset});
}

void trigger::fin_level_report() {
  if (!G::PL) return;
  player& pl = *G::PL;
  // The evacuated list is replaced while the saved count adds up: with 2 saved before and 3 open
  // now, the count becomes 5. The report comes last, after these totals are set.
  pl.evaq_victims = pl.open_victims;
  pl.saved_lvl_victims += static_cast<int>(pl.evaq_victims.size());
  pl.add_opened_victims();
  report_level_stat();
}

void trigger::load_level(const std::string& lvl) {
  if (G::GAME) G::GAME->load_level(lvl);
}

void trigger::load_level_part(const std::string& part_name) {
  // Loads the part at once; add_EV_load_level_part leaves it to the queue, behind the events
  // already waiting.
  if (G::GAME) G::GAME->load_level(part_of_this_level(part_name));
}

void trigger::add_EV_load_level_part(const std::string& part_name) {
  if (G::EV) G::EV->add_EV_load_level(part_of_this_level(part_name));
}

void trigger::clear_EP_targets(eng::Object* FOBJ) {
  Fobj* point = FOBJ ? FOBJ->get_component<Fobj>() : nullptr;
  if (!point) return;
  // The targets are emptied before the event that shows the point is queued.
  point->Targets.clear();
  if (G::EV) G::EV->add_EV_show_evacuation_point(FOBJ, false);
}

void trigger::add_EV_show_sign_hero(const std::string& effect_name) {
  const G::_level* lv = level_state();
  // The sign is given the hero's position at the time of the call.
  if (G::EV && lv && lv->heroT) G::EV->add_EV_show_sign(effect_name, lv->heroT->position());
}

void trigger::add_EV_start_sleeping(const std::string& lvl_part_name) {
  if (G::EV) G::EV->add_EV_start_sleeping(lvl_part_name, true);
}

// Puts an object back on its checkpoint through the grid's lift and pos2. Only a battery asks for
// the gates to be checked again. The trigger component goes even when O holds no grid object,
// while its node stays.
void trigger::to_checkpoint_place(eng::Object* O) {
  obj* o = O ? O->get_component<obj>() : nullptr;
  if (o && G::GAME) {
    G::GAME->grid_lift_obj(o);
    o->pos2(o->checkpoint_place);
    if (o->name == kind::battery) append("EV_check_gates");
  }
  destroy_component();
}

void trigger::move_obj_to_CP(eng::Object* O) {
  obj* o = O ? O->get_component<obj>() : nullptr;
  if (o && G::GAME) {
    // The object leaves the grid under its old Vto, so this must come before Vto is overwritten,
    // or the wrong cell would be named.
    G::GAME->grid_remove_obj(o->Vto, o);
    O->set_position(o->checkpoint_place);
    // Both ends of the move become the checkpoint, so no half-finished step pulls the object back;
    // only then is it entered in the grid there.
    o->Vfrom = o->Vto = o->checkpoint_place;
    G::GAME->grid_add_obj(o->checkpoint_place, o);
    append("EV_check_gates");
  }
  // The whole node goes here, not just the component, whether or not an object was moved.
  destroy_thisGO();
}

void trigger::load_next_level() {
  if (G::GAME) G::GAME->load_next_level();
}

void trigger::goto_main_menu() {
  if (G::GAME) G::GAME->goto_main_menu();
}

void trigger::report_screen_orintation() {
  signals().screen_orientation_wanted.emit();
  destroy_thisGO();
}

void trigger::add_EV_boss2_start() { start_boss_fight("EV_boss2_start"); }

void trigger::add_EV_boss3_start() { start_boss_fight("EV_boss3_start"); }

void trigger::add_EV_fingame_start() {
  append("EV_fingame_start");
  // With the component gone, a later check can't queue the greeting a second time.
  destroy_component();
}

// Kept so that content which binds it still loads; it asks for nothing.
void trigger::add_EV_boss2_end() {}

void trigger::add_EV_level_66_end_close() { append("EV_level_66_end_close"); }

void trigger::add_EV_level_01_end() {
  signals().screen_wanted.emit("");
  // The lines after this use only the queue, not the trigger. The hidden enemies and the aims are
  // queued ahead of the level's end, so they are dealt with first.
  destroy_thisGO();
  append("EV_check_hiden_ene");
  append("EV_show_aims");
  if (G::EV) G::EV->add_EV_level_01_end();
}

void trigger::destroy_component() {
  if (G* game = G::GAME) {
    // Off the list at once, as in destroy_thisGO, so a running check passes it over; the recheck
    // after it sees the shortened list. Only the component is destroyed, which suits a node that
    // carries something else as well.
    remove_from(game->cur_level.TRIGGERS, this);
    game->check_XEV_TRIGGERS();
  }
  world().destroy(this);
}

void trigger::destroy_thisGO() {
  // Out of the level's list at once, so the running check steps past it.
  if (G* game = G::GAME) {
    remove_from(game->cur_level.TRIGGERS, this);
    game->check_XEV_TRIGGERS();
  }
  world().destroy(object());
}

void trigger::destroy_thisGO_and_check_hiden_ene() {
  destroy_thisGO();
  append("EV_check_hiden_ene");
  append("EV_show_aims");
}

void trigger::show_game_object(eng::Object* Go) {
  if (Go) Go->set_active(true);
  // The trigger is used up even when there was no node to show.
  destroy_thisGO();
}

void trigger::show_group(const std::string& group_name) {
  signals().screen_wanted.emit(group_name);
  destroy_thisGO();
}

void trigger::show_hiden_ene_focus(eng::Object* E) {
  ene* e = E ? E->get_component<ene>() : nullptr;
  if (e && G::EV) G::EV->add_EV_show_hiden_ene_focus(e);
}

void trigger::mine_bang() {
  // The event gets the whole node, since the mine's floor object sits on it beside the trigger.
  if (G::EV) G::EV->add_EV_mine_timer_bang(object());
}

void trigger::manual_morph2eye() {
  // Looks at the trigger's own cell only, not at its children's.
  obj* o = obj_on_cell();
  // Both tests must pass: npc below zero and an ene on the same node. Anything else on the cell is
  // left as it is.
  ene* e = o && o->npc < 0 ? o->object()->get_component<ene>() : nullptr;
  if (!e || !G::EV) return;
  G::EV->add_EV_eye_poison_morph({eng::Ref<ene>(e)});
  // These are added after the morph but with true, where append passes false, so that they run
  // before it.
  for (int i = 0; i < kPausesBeforeMorph; ++i) G::EV->add_EV("EV_pause", true);
}

void trigger::set_0_life(eng::Object* OBJ) {
  obj* o = OBJ ? OBJ->get_component<obj>() : nullptr;
  if (!o) return;
  // Only the life is set here; what follows from it is left to the two queued checks. If two
  // objects are zeroed in one turn, the second finds both checks waiting and adds none.
  o->life = 0;
  append_unless_queued("EV_check_npc_lifes");
  append_unless_queued("EV_check_hiders");
}

void trigger::hide_GO(eng::Object* GO) {
  // The trigger stays in place, so the same node can be hidden again later.
  if (GO) GO->set_active(false);
}

void trigger::show_GO(eng::Object* GO) {
  // Unlike show_game_object, this leaves the trigger alive and listed.
  if (GO) GO->set_active(true);
}

}  // namespace grimstep
