#pragma once
// The closing scene of the last level: the rescued figures turn to greet the
// hero, hearts rise over them, the defeated flyer's eye blinks and glances
// about, and a selfie spot grows in for a last photo. The player walks on
// through the scene; its way out fades to the main menu.
//
// The component sits on the level's node beside the level script, which
// keeps it as BOSS3_end. It works every frame; "EV_fingame_start" sets its
// fields.

#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class events;
class obj;

class lvl_66_end : public eng::Behaviour<lvl_66_end> {
 public:
  std::vector<eng::Ref<obj>> NPCS;   // the rescued figures still to greet the hero
  std::vector<eng::Ref<obj>> NPCS2;  // every figure; hearts rise over them
  eng::Ref<obj> HERO;
  int hero_timer = 5;  // frames until the scene's first setup
  bool hearts_emit = false;
  float hearts_emit_timer = 0;  // seconds until the next heart
  eng::Ref<eng::Object> boss2_glaz;   // the flyer's eye
  eng::Ref<eng::Object> boss2_pupil;  // its pupil
  float pupil_timer = 2;  // seconds until the pupil moves
  float glaz_timer = 3;   // seconds until the eye blinks
  eng::Ref<eng::Object> Selfie_place;
  float Selfie_place_phase = 0;  // how far the selfie spot has grown in
  eng::Curve Selfie_place_AC;    // its scale over that growth

  static void reflect(eng::Reflector<lvl_66_end>& r);

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  void grow_selfie_place(float dt);
  void rise_hearts(float dt);
  void first_setup();
  void blink(float dt);
  void glance(float dt);
};

// The figures greet the hero one or two a frame, hearts rise, the selfie
// spot shows; then play goes on.
void EV_fingame_start(events& ev);
// Two seconds of fading to black, then the level's results and the main menu.
void EV_level_66_end_close(events& ev);

}  // namespace grimstep
