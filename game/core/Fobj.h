#pragma once
// A floor thing under the grid objects: mines, burning places, broken floor,
// battery and charging places, evacuation points, check points. It never
// blocks a cell and is found per cell through the grid's floor lists.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class AnimatedUV;
class check_point;

class Fobj : public eng::Behaviour<Fobj> {
 public:
  std::string name;  // the kind: "mine", "burning_place", "evacuation_point", ...
  eng::Ref<AnimatedUV> AUV;  // a lit burning place shows frame 2
  int phaseL = 0;            // per-kind frame counter
  // Objects that must be gone first (evacuation point) or that keep a burning place lit.
  std::vector<eng::Ref<eng::Object>> Targets;
  bool check = false;  // a broken place was stepped on or off this turn
  eng::Ref<check_point> is_checkpoint;
  bool hiden_battery_place = false;  // a battery place that plays no sound

  static void reflect(eng::Reflector<Fobj>& r);

 protected:
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

 private:
  void register_in_level();
  void start_evacuation_point();
  void start_burning_place();
};

}  // namespace grimstep
