#pragma once
// The cutscene screen's face to its widgets: its start plays the cutscene
// the level placed in the holder, and its skip button ends it.

#include "engine/component.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class cutscene_screen : public eng::Behaviour<cutscene_screen> {
 public:
  static void reflect(eng::Reflector<cutscene_screen>& r);

  void start_cur_cutscene();
  void fin_cur_cutscene();
};

}  // namespace grimstep
