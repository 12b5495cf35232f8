/*
 * Runs a queue of shared event records, with the head as the running event. Helpers fill a record
 * with arguments and place it behind the head, at the end or after a named event. Each frame
 * on_update dispatches the head through the event table, and a handler that has finished calls
 * next_EV, which removes the record and sets loop so that the next one runs in the same frame.
 */
#include "game/core/events.h"

#include <algorithm>
#include <utility>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/event_table.h"
#include "game/core/shuffle.h"

namespace grimstep {

events::record events::new_record(std::string name) {
  auto rec = std::make_shared<_events>();
  rec->name = std::move(name);
  return rec;
}

void events::queue_record(record rec, bool first) {
  // begin() + 1 needs a head to exist, hence the empty check. Records queued first come out in
  // reverse: with R running, adding A and then B gives R, B, A.
  if (first && !EVS.empty())
    EVS.insert(EVS.begin() + 1, std::move(rec));
  else
    EVS.push_back(std::move(rec));
}

void events::add_EV(const std::string& name, bool first) { add_EV(name, first, nullptr); }

void events::add_EV(const std::string& name, bool first, eng::Ref<ene> E) {
  auto rec = new_record(name);
  if (name == "EV_check_hiden_ene") rec->phase = -0.5f;
  rec->E = std::move(E);
  queue_record(std::move(rec), first);
}

void events::next_EV() {
  loop = true;
  // The mine flags are cleared only by a call that finds the queue already empty, not by the one
  // that removes the last event. loop is set regardless, which costs one more pass that finds
  // nothing to run.
  if (EVS.empty()) {
    after_mines_check_hiders = false;
    after_mines_check_aims = false;
    return;
  }
  // A handler that replaced the queue before ending must not take the new
  // queue's head with it: its own record is already gone.
  if (dispatching_ && EVS.front() != EV) return;
  // Outside a dispatch there is no comparison with EV, so the call drops whatever record is at the
  // head.
  EVS.erase(EVS.begin());
}

bool events::EV_exist(const std::string& name) const {
  return std::any_of(EVS.begin(), EVS.end(), [&](const record& r) { return r->name == name; });
}

// Searches from the head, so the running event can match. Two records put after the same event end
// up with the later one in front.
void events::Insert_after(record rec, const std::string& after) {
  auto it = std::find_if(EVS.begin(), EVS.end(), [&](const record& r) { return r->name == after; });
  if (it != EVS.end()) EVS.insert(it + 1, std::move(rec));
}

std::vector<eng::Vec3> events::ShuffleV3List(std::vector<eng::Vec3>& source) {
  return take_shuffled(source, world().random());
}

void events::control_events() {
  if (EVS.empty()) return;
  // This copy of the shared pointer keeps the record alive while its handler runs, even after
  // next_EV erases it from EVS; a plain reference to the head would dangle.
  EV = EVS.front();
  event_handler handler = find_event_handler(EV->name);
  if (!handler) return;
  dispatched.emit(EV);
  dispatching_ = true;
  handler(*this);
  dispatching_ = false;
}

void events::on_update() {
  do {
    // Cleared before each pass so that only a next_EV made during it asks for another. With
    // EV_set_sound_old_stat ahead of EV_pause, the first pass ends the sound event, the second
    // adds the frame's delta to the pause's phase, and loop stays false until that phase exceeds
    // 0.2.
    loop = false;
    control_events();
  } while (loop);
}

void events::add_EV_load_level(const std::string& lvl_name) {
  auto rec = new_record("EV_load_level");
  rec->ST1 = lvl_name;
  queue_record(std::move(rec), false);
}

void events::add_EV_hero_attak(eng::Vec3 pos) {
  auto rec = new_record("EV_hero_attak");
  rec->V = pos;
  queue_record(std::move(rec), false);
}

void events::add_EV_check_npc_lifes(bool first) {
  queue_record(new_record("EV_check_npc_lifes"), first);
}

void events::add_EV_ene_attak(eng::Ref<ene> ENE, eng::Ref<obj> target) {
  auto rec = new_record("EV_ene_attak");
  rec->E = std::move(ENE);
  rec->O = std::move(target);
  queue_record(std::move(rec), true);
}

void events::add_EV_boss1_add_child(eng::Ref<ene> ENE, eng::Vec3 pos) {
  auto rec = new_record("EV_boss1_add_child");
  rec->E = std::move(ENE);
  rec->V = pos;
  queue_record(std::move(rec), true);
}

void events::add_EV_phase_obj_from_box(eng::Ref<obj> O) {
  auto rec = new_record("EV_phase_obj_from_box");
  rec->O = std::move(O);
  queue_record(std::move(rec), true);
}

void events::add_EV_show_evacuation_point(eng::Ref<eng::Object> evacuation_point,
                                          bool immediately) {
  auto rec = new_record("EV_show_evacuation_point");
  rec->T1 = std::move(evacuation_point);
  rec->phase = -0.5f;
  rec->hold_cam = true;
  queue_record(std::move(rec), immediately);
}

void events::add_EV_show_evacuation_point(eng::Ref<eng::Object> evacuation_point) {
  add_EV_show_evacuation_point(std::move(evacuation_point), true);
}

void events::add_EV_eye_poison(eng::Vec3 pos, bool first) {
  auto rec = new_record("EV_eye_poison");
  rec->V = pos;
  queue_record(std::move(rec), first);
}

void events::add_EV_bang(eng::Vec3 pos, bool first) {
  auto rec = new_record("EV_bang");
  rec->V = pos;
  queue_record(std::move(rec), first);
}

// In a queue of EV_move and EV_AI_start the record lands between the two, even when the move is
// the running event.
void events::add_EV_sucker_morphing(eng::Ref<ene> E) {
  auto rec = new_record("EV_sucker_morphing");
  rec->E = std::move(E);
  Insert_after(std::move(rec), "EV_move");
}

void events::add_EV_show_hiden_ene_focus(eng::Ref<ene> E) {
  auto rec = new_record("EV_show_hiden_ene_focus");
  rec->E = std::move(E);
  rec->hold_cam = true;
  queue_record(std::move(rec), false);
}

// The running event counts too, so calls made while the shake plays add nothing. The shorter
// spelling in the string has to match the table row, since a name without a row would stall the
// queue.
void events::add_EV_shake_closed_daily() {
  if (EV_exist("EV_shake_closed_dail")) return;
  queue_record(new_record("EV_shake_closed_dail"), false);
}

void events::add_EV_end_cinematic(eng::Ref<ene> E) {
  auto rec = new_record("EV_end_cinematic");
  rec->E = std::move(E);
  rec->phase = -0.1f;
  queue_record(std::move(rec), false);
}

void events::add_EV_mine_bang(eng::Ref<eng::Object> mine, bool first) {
  auto rec = new_record("EV_mine_bang");
  rec->GO = std::move(mine);
  queue_record(std::move(rec), first);
}

void events::add_EV_mine_timer_bang(eng::Ref<eng::Object> mine) {
  auto rec = new_record("EV_mine_timer_bang");
  rec->GO = std::move(mine);
  queue_record(std::move(rec), false);
}

void events::add_EV_ground_block_activate(eng::Ref<obj> OBJ) {
  auto rec = new_record("EV_ground_block_activate");
  rec->O = std::move(OBJ);
  queue_record(std::move(rec), true);
}

// The flag does not affect the position: the record goes right behind the head either way, and
// immediately only travels in B for the handler.
void events::add_EV_teleportation(eng::Ref<eng::Object> T1, eng::Ref<eng::Object> T2,
                                  bool immediately) {
  auto rec = new_record("EV_teleportation");
  rec->T1 = std::move(T1);
  rec->T2 = std::move(T2);
  rec->B = immediately;
  queue_record(std::move(rec), true);
}

// The list is copied into the record, so later changes to the caller's vector do not reach the
// queued event.
void events::add_EV_eye_poison_morph(const std::vector<eng::Ref<ene>>& ELIST) {
  auto rec = new_record("EV_eye_poison_morph");
  rec->E_list = ELIST;
  queue_record(std::move(rec), true);
}

void events::add_EV_fin_level_after_pause(eng::Vec3 _cam_pos) {
  auto rec = new_record("EV_fin_level_after_pause");
  rec->V = _cam_pos;
  rec->hold_cam = true;
  queue_record(std::move(rec), false);
}

void events::add_EV_start_sleeping(const std::string& lvl_part_name) {
  add_EV_start_sleeping(lvl_part_name, true);
}

void events::add_EV_start_sleeping(const std::string& lvl_part_name, bool zzz_enable) {
  auto rec = new_record("EV_start_sleeping");
  rec->ST1 = lvl_part_name;
  rec->B = zzz_enable;
  queue_record(std::move(rec), false);
}

void events::add_EV_manual_update_aim(eng::Ref<obj> OBJ) {
  auto rec = new_record("EV_manual_update_aim");
  rec->O = std::move(OBJ);
  queue_record(std::move(rec), false);
}

void events::add_EV_show_sign(const std::string& effect_name, eng::Vec3 pos) {
  auto rec = new_record("EV_show_sign");
  rec->ST1 = effect_name;
  rec->V = pos;
  queue_record(std::move(rec), false);
}

void events::add_EV_level_01_start() { queue_record(new_record("EV_level_01_start"), false); }

void events::add_EV_level_46_start() { queue_record(new_record("EV_level_46_start"), false); }

void events::add_EV_level_01_end() {
  auto rec = new_record("EV_level_01_end");
  rec->phase = -0.5f;
  rec->hold_cam = true;
  queue_record(std::move(rec), false);
}

void events::add_EV_boss_stay_frame(eng::Ref<ene> E) {
  auto rec = new_record("EV_boss_stay_frame");
  rec->E = std::move(E);
  queue_record(std::move(rec), false);
}

}  // namespace grimstep
