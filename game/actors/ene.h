#pragma once
// An enemy: the companion of an enemy's grid object. Once per turn it
// decides whether a target (the hero or a victim) alarms it, where it steps
// (a patrol step or a chase step) and whether it attacks at the end of the
// turn. It owns its copy of an aiming marker, which shows the cells it
// threatens and decides whether a target stands in reach.
//
// The enemy has no turn logic of its own: "EV_AI_start" calls start_phase
// before the board moves, "EV_AI_end" calls end_phase after the move, and
// the hider check calls after_hider. Kinds of enemy differ only in the
// values of their templates, never by code.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class aim;
class boss;
class events;
class obj;

class ene : public eng::Behaviour<ene> {
 public:
  // Frames, sound, curve, speed and effect of the enemy's moves and attack.
  struct _anim {
    int stay = 0;
    int fall = 0;
    int walk = 0;
    int veloc = 0;
    int attack = 0;
    std::string attack_sound;
    eng::Curve attack_curve;  // the lunge towards the target over the attack's phase
    float attack_speed = 1;   // phase units per second of the attack
    float start_attack_time = 0.1f;
    std::string attak_effect;  // "" shows none

    static void reflect(eng::Reflector<_anim>& r);
  };

  // Turns of alarm a spotted target gives.
  static constexpr int kAlarmTurns = 5;
  // An enemy farther than this from the camera along x or z sits out the turn.
  static constexpr float kActiveRange = 15;

  bool ignore_teleports_in_astar = false;
  bool cinematic = false;  // the camera follows this enemy while it is visible
  bool fall_rnd_place = true;
  int alarmed = 0;                 // turns of alarm left; 0 is calm
  eng::Ref<eng::Object> target;    // the node of the hunted hero or victim
  int alarm_range = 3;             // half-width of the square in which a target is spotted
  int patrol_range = 1;            // radius of the patrol goals around the start cell
  bool use_patrol_range = true;    // false: wander one random cell per turn
  bool floating_patrol_range = false;  // a lost target moves the start cell to where the enemy stands
  eng::Ref<obj> OBJ;
  bool wait_attak = false;   // the target stood on a marked cell at the turn's start
  bool wait_alarm = false;   // the alarm cue is still to be shown
  eng::Ref<aim> AIM;         // the marker template, then the enemy's own copy
  bool bang_attak = false;   // the attack is an explosion on the enemy's own cell
  eng::Ref<eng::Object> sucker_morph;
  int damage = 1;            // lives one attack takes; 2 also pushes the target
  bool shooting_aiming = false;  // chase straight and line up with the target instead of searching a path
  std::vector<eng::Ref<eng::Object>> show_after;  // hidden until all of these are gone or satisfied
  // The enemy is a boss: its turns and attack go through the boss_* signals.
  eng::Ref<boss> isboss;
  bool skip_end_phase = false;  // far from the camera: the whole turn is skipped
  _anim anim;
  std::string dead_trail = "bloob_trail";

  static void reflect(eng::Reflector<ene>& r);

  // The enemy's decision for the turn: the step is left in Vto of OBJ and
  // the destination cell taken in the grid at once.
  void start_phase();
  // After the move: queues the attack or refreshes the alarm.
  void end_phase();
  // A hider changed: targets may have come into reach.
  void after_hider();
  // Counts the alarm down, picks the target and spots new ones.
  void check_alarm();
  // Chooses a patrol step into Vto of OBJ.
  void go_patrol();
  // Squash and frame of every frame of a step (bound to the obj's walk_anim).
  void walk_anim();
  // Frame of every frame of a push (bound to the obj's veloc_anim).
  void veloc_anim();

  // The target's grid object, or nullptr without a live target.
  obj* target_obj() const;
  // Shows that frame of the enemy's sheet.
  void set_frame(int frame);

 protected:
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

 private:
  bool far_from_camera() const;
  // The step while alarmed and the target stands off the marked cells.
  void chase();
  void chase_direct(const obj& tgt);
  void chase_by_path(obj& tgt);
  // The red alarm mark, its sound and a wobble, once per spotting.
  void show_alarm_cue();
  // A hidden enemy or a boss takes no part in the common turn.
  bool plain_enemy() const;
};

// Sets `life` to 0 on every enemy of the level that is not a boss.
void zero_life_of_non_boss_enemies();
// A boss died: every other enemy dies with it, the death plays right behind
// the running event at the boss's cell, then the life check.
void add_EV_boss_dead(events& queue, eng::Ref<ene> E);

}  // namespace grimstep
