#pragma once
// A person to rescue: the companion of a victim's grid object. It stands
// still until the hero comes next to it, then follows the hero in a chain,
// one cell behind the one ahead of it, until the evacuation takes it away.

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class obj;

class victim : public eng::Behaviour<victim> {
 public:
  bool find_hero = false;  // met the hero and follows it
  eng::Ref<obj> OBJ;       // the victim's grid object, found at creation

  static void reflect(eng::Reflector<victim>& r);

  // The follower step of a turn: walks after its leader (the hero, or the
  // follower ahead of it in the hero's list) and takes the chosen cell now.
  // The AI's turn start calls it for every follower in list order.
  void start_phase();
  // The meeting test at the end of a turn: next to the hero (diagonals
  // count), the victim joins the head of the hero's followers.
  void end_phase();
  // Every frame of a step: squash and stretch, and the walk frame mid-step.
  void walk_anim();
  // Every frame of a slide: the knocked-back frame, also while dying.
  void veloc_anim();

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  // The object this follower walks after, or nullptr when it has none.
  obj* leader() const;
};

}  // namespace grimstep
