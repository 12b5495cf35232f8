#pragma once
// Takes lives from the hero just after the level starts: a level that
// begins with a wounded hero.

#include "engine/component.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class start_hero_life_count : public eng::Behaviour<start_hero_life_count> {
 public:
  // The hero's lives are set when it starts; taking them on the third frame
  // comes after that.
  static constexpr int kTakeOnFrame = 2;

  int substract_life = 1;  // lives to take
  int culldown = 0;        // frames counted so far

  static void reflect(eng::Reflector<start_hero_life_count>& r);

 protected:
  void on_update() override;
};

}  // namespace grimstep
