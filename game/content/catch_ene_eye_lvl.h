#pragma once
// The eye-catching level's script, on the level's node beside its `level`.
// Once every survivor follows the hero, the trap door swings aside and a
// marker points out the survivor still far from the eye; when the hero and
// the others stand all around the eye, the first finale takes the hero to
// the eye generator. Opening the generator's gate wakes it (the second
// finale), and the first grenade power-up the hero holds moves the blocker
// off the way out. The level binds the check to its end-of-turn actions.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
class Renderer;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class AnimatedUV;
class gate;
class obj;

class catch_ene_eye_lvl : public eng::Behaviour<catch_ene_eye_lvl> {
 public:
  // How far below the eye a survivor needs no pointing out, in columns.
  static constexpr float kPointOutBeyond = 3;
  // The marker starts fading once its survivor is this close below the eye.
  static constexpr float kFadeWithin = 2;
  // The marker comes back this long (seconds) after it has faded out.
  static constexpr float kPointOutAgainAfter = 15;

  bool main_door_open = false;  // every survivor followed the hero: the trap is open
  eng::Ref<obj> TRAP;           // goes to its checkpoint place when the door opens
  eng::Ref<obj> EYE;            // the eye to ring
  eng::Ref<eng::Object> vdT;    // the marker that points out a survivor
  eng::Ref<eng::Renderer> vdMR;  // its look; the tint's alpha is its opacity
  float vd_phase = 0;           // its pop-in, 0 to 1; 0 = idle
  float vd_alpha = 0;           // its opacity timer, shown clamped to [0, 0.5]
  int hide_after = 0;
  eng::Ref<obj> vic_VD;         // the survivor the marker follows
  bool fin1part = false;        // the first finale is queued
  bool fin2part = false;        // the second finale is queued
  std::vector<eng::Ref<eng::Object>> fin1partDESTROY;  // gone with the first finale
  eng::Ref<eng::Object> eye_generator;
  eng::Ref<gate> eye_generator_trigger;  // its opening starts the second finale
  eng::Ref<AnimatedUV> eye_UV;           // the generator's eye; its parent pops
  bool check_powerUP = false;            // the blocker has moved
  eng::Ref<obj> modifer_door_blocker;    // moves off once the hero holds a grenade power-up
  eng::Ref<eng::Object> rezerv_powerUP;  // the spare power-up, gone at the same moment

  static void reflect(eng::Reflector<catch_ene_eye_lvl>& r);

  // The level's recurring check, bound to an action list in content.
  void add_EV_check_catch_ene_eye_lvl();
  void open_trap();
  // Points out the survivor farthest up among those not yet below the eye.
  void show_vd();
  // One frame of the marker: it follows its survivor, pops in, and fades.
  void control_vd();
  // Queues the first finale once the eight cells around the eye hold the
  // hero and survivors only.
  void check_catch_eye();

 protected:
  void on_start() override;
  void on_update() override;

 private:
  void set_marker_opacity(float alpha);
  void check_power_up();
};

}  // namespace grimstep
