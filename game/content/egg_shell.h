#pragma once
// The look of an egg of the nest: its shell shows a crack for every life it
// has lost, and each hit that does not break it cracks audibly. The egg's
// lives are its grid object's; this only shows them.

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class AnimatedUV;
class obj;

class egg_shell : public eng::Behaviour<egg_shell> {
 public:
  eng::Ref<obj> OBJ;        // the egg's grid object
  eng::Ref<AnimatedUV> UV;  // its shell picture: frame n shows n lives lost
  int last_frame = 2;       // the picture of an egg with no life left

  static void reflect(eng::Reflector<egg_shell>& r);

 protected:
  void on_start() override;
  void on_update() override;

 private:
  int full_life_ = 0;
  int shown_life_ = 0;
};

}  // namespace grimstep
