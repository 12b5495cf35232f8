#pragma once
// The egg nest: the last fight has no boss of its own. The level holds eggs
// and enemy-drop holes; once the fight opens the holes keep letting enemies
// out, and the player wins by breaking every egg. Then the ground shakes,
// blasts rain over the middle of the board, the holes cave in one by one
// and the hero falls asleep, to wake on the level's road.
//
// The component sits on the level's node beside the level script, which
// keeps it as BOSS3. Level content calls check_eggs once a turn (a trigger
// under the nest that the nest itself holds down).

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class airdrop;
class events;

class lvl_66_boss3 : public eng::Behaviour<lvl_66_boss3> {
 public:
  std::vector<eng::Ref<eng::Object>> eggs;        // the living eggs
  std::vector<eng::Ref<airdrop>> enedrop_holes;   // the holes enemies climb out of
  int egg_timer = 4;                              // frames until eggs and holes are gathered
  eng::Vec3 mid_pos;                              // the finale's centre, a little north of the hero

  static void reflect(eng::Reflector<lvl_66_boss3>& r);

  // The turn's look at the eggs: when the last one is gone and the hero
  // lives, every enemy dies and the finale is queued, once.
  void check_eggs();

 protected:
  void on_create() override;
  void on_update() override;

 private:
  // Gathers the level's eggs and enemy-drop holes, and centres the finale.
  void gather();

  bool finale_queued_ = false;
};

// The opening: the camera swings over the nest, the holes wake, play resumes.
void EV_boss3_start(events& ev);
// The finale: earthquake, a rain of blasts, the holes cave in, then sleep.
void EV_boss3_end(events& ev);

}  // namespace grimstep
