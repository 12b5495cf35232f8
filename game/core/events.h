#pragma once
// The event queue: every turn and most scripted sequences play as a queue of
// named events. Each frame the head event's handler runs; a handler that is
// done calls next_EV, which lets the next event start in the same frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Object;
}

namespace grimstep {

class ene;
class obj;
class Fobj;

class events : public eng::Behaviour<events> {
 public:
  // One queued event. A plain record: the handler chosen by `name` keeps its
  // progress and arguments here.
  struct _events {
    std::string name;
    float phase = 0;   // main progress; some events start below zero to wait
    float phase2 = 0;  // second progress value
    eng::Ref<eng::Object> T1;  // places the event refers to
    eng::Ref<eng::Object> T2;
    eng::Ref<ene> E;  // the enemy the event is about
    std::vector<eng::Ref<ene>> E_list;
    eng::Ref<obj> O;  // the grid object the event is about
    eng::Vec3 V{};    // a position argument
    bool B = false;   // a flag argument
    eng::Ref<Fobj> F;
    std::string ST1;           // a name argument
    eng::Ref<eng::Object> GO;  // an object argument
    bool hold_cam = false;     // the camera stops following the hero while this is the head
  };
  // Records are shared so that a handler keeps a live record after the queue
  // that held it was replaced or the record was removed.
  using record = std::shared_ptr<_events>;

  // The record being run now; after a run, the last record dispatched.
  record EV;
  // The queue; position 0 is the running event.
  std::vector<record> EVS;
  // Each run of the head event's handler, with its record: once a frame for
  // as long as the event lasts. Tools listen (the trace of a headless play).
  // Shared by every queue, since a component's copy cannot copy a signal.
  static inline signal<const record&> dispatched;
  // Set by next_EV: the run goes on with the next event in this frame.
  bool loop = false;
  // A mine exploded this turn: recheck hiders after the next wall break.
  bool after_mines_check_hiders = false;
  // A mine exploded this turn: show aims and end the AI again after the next slide.
  bool after_mines_check_aims = false;

  // Creates an event of that name; "EV_check_hiden_ene" starts half a second
  // late. `first` puts it right behind the running event, else at the end.
  void add_EV(const std::string& name, bool first);
  // The same, about the enemy E.
  void add_EV(const std::string& name, bool first, eng::Ref<ene> E);
  // Ends the running event and lets the run go on this frame.
  void next_EV();
  // True when an event of that name is queued, the running one included.
  bool EV_exist(const std::string& name) const;
  // Puts `rec` right behind the first queued event named `after`; without one
  // the record is dropped.
  void Insert_after(record rec, const std::string& after);
  // The positions of `source` in random order; `source` is left empty.
  std::vector<eng::Vec3> ShuffleV3List(std::vector<eng::Vec3>& source);
  // Runs the head event's handler once; an unknown name leaves the queue standing.
  void control_events();
  // The checks that follow a slide: gates at once, then triggers and, after a
  // mine blast, the aims and the AI's end (move_events.cpp).
  void after_velocity();

  // Queue helpers, one per event that takes arguments or a fixed start.
  void add_EV_load_level(const std::string& lvl_name);
  void add_EV_hero_attak(eng::Vec3 pos);
  void add_EV_check_npc_lifes(bool first);
  void add_EV_ene_attak(eng::Ref<ene> ENE, eng::Ref<obj> target);
  void add_EV_boss1_add_child(eng::Ref<ene> ENE, eng::Vec3 pos);
  void add_EV_phase_obj_from_box(eng::Ref<obj> O);
  void add_EV_show_evacuation_point(eng::Ref<eng::Object> evacuation_point, bool immediately);
  void add_EV_show_evacuation_point(eng::Ref<eng::Object> evacuation_point);
  void add_EV_eye_poison(eng::Vec3 pos, bool first);
  void add_EV_bang(eng::Vec3 pos, bool first);
  void add_EV_sucker_morphing(eng::Ref<ene> E);
  void add_EV_show_hiden_ene_focus(eng::Ref<ene> E);
  void add_EV_shake_closed_daily();
  void add_EV_end_cinematic(eng::Ref<ene> E);
  void add_EV_mine_bang(eng::Ref<eng::Object> mine, bool first = false);
  void add_EV_mine_timer_bang(eng::Ref<eng::Object> mine);
  void add_EV_ground_block_activate(eng::Ref<obj> OBJ);
  void add_EV_teleportation(eng::Ref<eng::Object> T1, eng::Ref<eng::Object> T2, bool immediately);
  void add_EV_eye_poison_morph(const std::vector<eng::Ref<ene>>& ELIST);
  void add_EV_fin_level_after_pause(eng::Vec3 _cam_pos);
  void add_EV_start_sleeping(const std::string& lvl_part_name);
  void add_EV_start_sleeping(const std::string& lvl_part_name, bool zzz_enable);
  void add_EV_manual_update_aim(eng::Ref<obj> OBJ);
  void add_EV_show_sign(const std::string& effect_name, eng::Vec3 pos);
  void add_EV_level_01_start();
  void add_EV_level_46_start();
  void add_EV_level_01_end();
  void add_EV_boss_stay_frame(eng::Ref<ene> E);

  // A new record of that name, for the queue helpers of the subsystems.
  static record new_record(std::string name);
  // Right behind the running event when `first` (at the head of an empty
  // queue), else at the end.
  void queue_record(record rec, bool first);

 protected:
  // Runs events until one has to wait or the queue is empty.
  void on_update() override;

 private:
  bool dispatching_ = false;  // a handler is running now
};

// An event's phase went from `before` to `now` this frame and passed `mark`
// on the way (landing on it counts).
inline bool crossed(float before, float mark, float now) { return before <= mark && mark <= now; }

}  // namespace grimstep
