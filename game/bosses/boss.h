#pragma once
// A boss: an enemy whose body covers several cells. Each cell is held by a
// grid object of its own ("bodypart", the boss's own obj among them); they
// take the hits and the boss turns them into its own life, which a number
// above it shows. The enemy code hands the boss's turns, attack and the
// blasts near it over through the boss_* signals; what a boss kind does in
// its turns is bound in content to the four callback lists, the methods of
// boss1.cpp (the walking brood mother) and boss2.cpp (the flyer).

#include <string>
#include <vector>

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Object;
class TextMesh;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class ene;
class events;
class gate;
class obj;

class boss : public eng::Behaviour<boss> {
 public:
  struct _sounds {
    std::string start;
    std::string attack;
    std::string attack2;
    std::string start_dead;
    std::string end_dead;

    static void reflect(eng::Reflector<_sounds>& r);
  };

  // A body part is whole at this life; what it lost since is the boss's.
  static constexpr int kPartLife = 10;
  // Texture frames of a boss sheet.
  static constexpr int kFrameStay = 0;
  static constexpr int kFrameAttack = 1;  // boss 2: falling, slamming
  static constexpr int kFrameDown = 2;    // boss 2: asleep or knocked down
  static constexpr int kFrameDead = 3;

  std::string boss_name;  // "boss1" or "boss2"
  std::vector<eng::Ref<obj>> BODYOBJS;
  eng::Ref<ene> ENE;
  std::vector<eng::Ref<eng::Object>> childs;
  int child_culldown = 5;  // turns to the next spawn (boss 1) or slam (boss 2)
  bool wait_add_child = false;
  eng::Vec3 add_child_v3;
  int life = 10;
  eng::Ref<eng::TextMesh> TM;
  int trap = 0;  // boss 1: blocked steps in a row
  eng::Ref<eng::Object> help_mesh;
  eng::Ref<eng::Object> turnable;
  eng::Vec3 turnable_sc;
  eng::ActionList _start;
  eng::ActionList _start_phase;
  eng::ActionList _update;
  eng::ActionList _end_phase;
  _sounds sounds;
  bool boss2_active = false;
  int fall_culldown = 1;  // boss 2: turns left on the ground; 0 airborne
  float boss2_flying = 0;
  bool boss2_registred = false;
  eng::Ref<ene> boss2_eye;
  eng::Ref<gate> boss2_GATE;
  eng::Ref<gate> boss2_GATE2;
  eng::Ref<eng::Object> boss2_glaz;
  eng::Ref<eng::Object> boss2_pupil;
  float pupil_timer = 2;
  float glaz_timer = 3;
  eng::Ref<eng::Object> boss2_wings;
  eng::Ref<eng::Object> boss2_wing_left;
  eng::Ref<eng::Object> boss2_wing_right;
  eng::Ref<eng::Object> boss2_shadow;

  static void reflect(eng::Reflector<boss>& r);

  void start_phase();
  void end_phase();
  // Takes what the body parts lost since the last look (once per look) and
  // starts the death at 0.
  void check_life();
  bool try_to_add_ene();
  void check_boss2_falling(eng::Vec3 V3);

  // The content bindings.
  void start_boss2();
  void start_phase_boss1();
  void end_phase_boss1();
  void start_phase_boss2();
  void end_phase_boss2();
  void update_boss2();

  // The boss's own grid object (its enemy's).
  obj* own_obj() const;
  // The middle of its 2 by 2 footprint.
  eng::Vec3 centre() const;
  void set_frame(int frame);
  // The body and one cell around it.
  bool in_area(eng::Vec3 p) const;
  // Every body part at once: may be aimed at, blocks aims, takes damage.
  void set_body_touchable(bool on);
  void hide_body(bool hidden);

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  // Moves the body by d when every part's cell is free; true when it moved.
  bool try_step(eng::Vec3 d);
  eng::Vec3 towards_hero() const;
  void show_life(bool shown);
  void boss2_defeat();
  // Blasts are reported to the level's second boss: it makes itself that.
  void register_boss2();

  subscription turn_started_;
  subscription turn_ended_;
  subscription attack_frame_;
  subscription blast_;
  subscription revealed_;
};

}  // namespace grimstep
