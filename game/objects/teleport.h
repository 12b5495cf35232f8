#pragma once
// One end of a teleport pair. When the trigger on its cell fires, whatever
// stands on either end swaps places with whatever stands on the other one:
// at once for anything but the hero, whose trip is played out. The pair's
// cells are linked for the path search when the grid is built, so enemies
// and followers plan routes through it.

#include "engine/component.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class events;

class teleport : public eng::Behaviour<teleport> {
 public:
  // Frames during which a pair that has just fired does not fire again:
  // both ends' triggers may see the same swap in one check.
  static constexpr int kCulldownFrames = 2;

  eng::Ref<teleport> second_teleport;  // the other end
  int culldown = 0;                    // frames left before the pair may fire again

  static void reflect(eng::Reflector<teleport>& r);

  // Queues the swap of whatever stands on the two ends; bound in content to
  // the trigger on this end's cell.
  void check_teleport();
  // Marks this end's cell for the path search as leading to the other end's.
  void link_cell() const;

 protected:
  void on_create() override;
  void on_update() override;
  void on_destroy() override;

 private:
  subscription grid_built_;
};

// The swap of "EV_teleportation": T1 and T2 the ends, B at once.
void EV_teleportation(events& ev);

}  // namespace grimstep
