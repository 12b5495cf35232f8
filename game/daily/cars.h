#pragma once
// A traffic lane across the daily corridor: cars drive across the board in
// real time while the board is shown, and whatever living thing stands
// near a car when it passes is run over. The lane lies between two rows, so
// the rows on both sides of it are unsafe while a car is near.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class cars : public eng::Behaviour<cars> {
 public:
  std::vector<eng::Ref<eng::Object>> CARS;  // the car sprites, spaced evenly along the lane
  float speed = 4;    // cells per second, in +X
  float span = 14;    // the length of the loop the cars drive, centred on the lane's node
  float reach_x = 1.5f;  // how near a car runs a thing over, across the lane
  float reach_z = 1.0f;  // and along the corridor

  static void reflect(eng::Reflector<cars>& r);

 protected:
  void on_update() override;

 private:
  void drive(float dt);
  void run_over();
  float driven_ = 0;  // cells driven since the lane came up
};

}  // namespace grimstep
