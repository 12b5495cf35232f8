#pragma once
// A daily checkpoint: a marker the daily board places in front of each of
// its blocks. The hero passing it records where a continue starts and with
// which items ("EV_dailypoints"). The level keeps its points from south to
// north, the order the hero passes them.

#include "engine/component.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class daily_point : public eng::Behaviour<daily_point> {
 public:
  static void reflect(eng::Reflector<daily_point>&) {}

 protected:
  void on_create() override;
  void on_destroy() override;
};

}  // namespace grimstep
