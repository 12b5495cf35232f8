#pragma once
// The player is told once, above every screen, what became of the saved
// progress when the store could not be used as it was: a damaged file moved
// aside, a folder that refuses writes, a save that failed. The application
// leaves the notice in AppInfo (app/game_setup.h); this panel shows it and
// clears it, so it is told once. It is no screen group: it comes up over
// whatever is shown, a level included, and its button only hides it again.

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class store_notice : public eng::Behaviour<store_notice> {
 public:
  eng::Ref<eng::Object> panel;  // hidden until there is something to tell
  eng::Ref<eng::Text> message;

  static void reflect(eng::Reflector<store_notice>& r);

  // The panel's button: the player has read it.
  void close();

 protected:
  void on_update() override;
};

}  // namespace grimstep
