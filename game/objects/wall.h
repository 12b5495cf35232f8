#pragma once
// A wall block: it takes the look its side neighbours call for, so that
// walls join into runs and corners. A breakable wall (life enabled) that
// falls throws up dust and stone and makes the walls around it take their
// new look at once.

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

class wall : public eng::Behaviour<wall> {
 public:
  std::vector<eng::Ref<eng::Object>> walls;  // the 16 look variants, exactly one shown
  eng::Ref<obj> OBJ;                         // its grid object, set when created

  static void reflect(eng::Reflector<wall>& r);

  // Shows the variant its side neighbours call for.
  void rebuild_wall();
  // A wall stands on the cell of pos (inside the board).
  static bool get_wall(eng::Vec3 pos);
  // The wall on the cell of pos, or nullptr.
  static wall* at(eng::Vec3 pos);

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  subscription grid_built_;
  subscription daily_resuming_;
};

}  // namespace grimstep
