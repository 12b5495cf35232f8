#pragma once
// The sound clips that the content provides. Each clip is added to the
// world's audio library when the component is created, so that the game's
// sounds, the theme ambients and every audio channel find their clips by
// name. The front end plays each clip from its source.

#include <string>
#include <vector>

#include "engine/component.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class sound_clips : public eng::Behaviour<sound_clips> {
 public:
  // One clip: its name, its length in seconds and where the front end finds it.
  struct _clip {
    std::string name;
    float length = 0;
    std::string source;  // empty: a silent placeholder of that length

    static void reflect(eng::Reflector<_clip>& r);
  };

  std::vector<_clip> clips;

  static void reflect(eng::Reflector<sound_clips>& r);

 protected:
  void on_create() override;
};

}  // namespace grimstep
