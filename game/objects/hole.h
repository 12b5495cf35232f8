#pragma once
// A hole in the floor: nothing walks into it, and its rim opens towards the
// holes beside it, so that neighbouring holes read as one pit. Broken floor
// that gives way and a checkpoint restore leave new holes; a ground block
// pushed into one fills it.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class obj;

class hole : public eng::Behaviour<hole> {
 public:
  std::vector<eng::Ref<eng::Object>> holes;  // the 16 look variants, exactly one shown
  eng::Ref<obj> OBJ;                         // its grid object, set when created

  static void reflect(eng::Reflector<hole>& r);

  // Shows the variant its side neighbours call for.
  void rebuild_hole();
  // A hole lies on the cell of pos (inside the board).
  static bool get_hole(eng::Vec3 pos);
  // The hole on the cell of pos, or nullptr.
  static hole* at(eng::Vec3 pos);
  // Every hole of the 3 by 3 square around the cell of pos takes its look anew.
  static void rebuild_holes_around(eng::Vec3 pos);
  // A hole made during play: it takes no part in turns, and it and the holes
  // around it take their look.
  void add_this_hole();
  // Makes a new hole from the "hole" template on the cell of pos (broken
  // floor giving way); nullptr when there is no such template.
  static hole* make_hole(eng::Vec3 pos);

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  subscription grid_built_;
  subscription daily_resuming_;
};

}  // namespace grimstep
