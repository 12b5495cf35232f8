#pragma once
// Level 24's script, on the level's node beside its `level`. The camera
// waits on a mark until the opening cutscene hands over; then it swings to
// the gumster, which wakes and looks about, and the hidden enemies waiting
// on `trigger` drop in. Later a level trigger queues "EV_lvl_24_phase2",
// which no handler ends: while it heads the queue this script throws the
// gumster onto the cactus bed, then starts play afresh with the steered eye.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class obj;

class lvl_24 : public eng::Behaviour<lvl_24> {
 public:
  eng::Ref<eng::Object> trigger;  // destroyed when the opening ends
  eng::Ref<obj> gumster;
  eng::Ref<eng::Object> morf_trigger;  // where the camera waits for the opening
  eng::Ref<eng::Object> cactus;        // where the gumster is thrown
  std::vector<eng::Ref<obj>> cactuses;  // wobble when it lands
  bool cam_set_up = false;             // the opening has started
  float phase1 = -0.5f;                // the opening's progress
  float phase2 = -0.5f;                // the second stage's progress
  std::string startsc;                 // the clip the opening starts with

  static void reflect(eng::Reflector<lvl_24>& r);

  // Starts the opening.
  void prepare_cutscene();

 protected:
  void on_create() override;
  void on_update() override;

 private:
  void play_opening(float dt);
  void play_second_stage(float dt);
  void throw_gumster(float p0, float p);
  // Play goes on with a fresh queue and the eye under the player's control.
  void hand_over_to_player();

  subscription opening_asked_;
};

}  // namespace grimstep
