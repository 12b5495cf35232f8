#pragma once
// A block of crackling energy: it jerks round by a quarter or half turn ten
// times a second. Purely a look; its grid object, if any, does the blocking.

#include "engine/component.h"
#include "engine/random.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class AnimatedUV;

class energy_block : public eng::Behaviour<energy_block> {
 public:
  static constexpr float kTurnEvery = 0.1f;

  float ang = 0;    // degrees about the block's z axis
  float phase = 0;  // seconds to the next turn
  // Sprites are drawn unturned, so the picture shows the turn as a tile:
  // one per quarter turn.
  eng::Ref<AnimatedUV> AUV;

  static void reflect(eng::Reflector<energy_block>& r);

 protected:
  void on_start() override;
  void on_update() override;

 private:
  // A look draws nothing from the game's generator, so that it never moves
  // the board's random sequence.
  eng::Random random_;
};

}  // namespace grimstep
