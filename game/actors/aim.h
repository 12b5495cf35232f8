#pragma once
// A targeting marker: lines of cell markers running outward from their
// owner (the hero's item or an enemy) that light up where the owner can
// strike. A lit marker with an enabled hit area is a target the hero can
// tap; the enemies ask it whether their target stands on a marked cell.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/fx/sprite_sheet.h"

namespace eng {
class Object;
class Renderer;
class SphereCollider;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class events;

class aim : public eng::Behaviour<aim> {
 public:
  // One marker of a line.
  struct _chain_part {
    eng::Ref<eng::Object> T;            // stands on the part's cell
    eng::Ref<eng::Object> marker;       // the visible marker (content name "G")
    eng::Ref<eng::SphereCollider> SC;   // the tappable hit area; may be absent
    eng::Ref<eng::Renderer> MR;         // the marker's renderer

    static void reflect(eng::Reflector<_chain_part>& r);

   private:
    friend class aim;
    OwnMaterial material_;  // so that each marker fades on its own
  };

  // One line, ordered from the owner outwards.
  struct _chain {
    std::vector<_chain_part> GO;

    static void reflect(eng::Reflector<_chain>& r);
  };

  bool force_aim = false;        // only the last cell of each line can be struck (thrown items)
  bool show_only_last = false;
  bool only_empty_grid = false;  // the struck cell must be empty (a landing cell)
  std::vector<_chain> chain;
  std::string mainM;    // marker material when ready
  std::string reloadM;  // marker material while the hero's item is empty
  float alpha_phase = -0.1f;  // fade-in progress of the markers
  int alpha_phase_hold = 0;   // frames to wait before fading in
  int npc = 0;                // the owner's side, as obj::npc
  eng::Ref<eng::Object> root;  // the owner; the aim follows its position

  static void reflect(eng::Reflector<aim>& r);

  // The start routine: lists the aim, picks its marker material and starts
  // the fade again, so the markers are invisible until it runs its course.
  void restart();
  // Lays the markers out from the owner's cell and shows the aim.
  void show_aim();
  // Lays the markers out from the owner's cell: which cells are lit, which
  // are targets. With `only_active`, nothing happens to a hidden aim.
  void update_aim(bool only_active);
  // True when a shown marker stands on the cell of the object whose node is Target.
  bool check_aimed(const eng::Object* Target);
  // Every marker gets the material named M.
  void set_chain_material(const std::string& M);
  // Gives every marker the transparency of the fade's progress.
  void set_alpha_phase();
  // Switches a part's hit area on or off (a part without one is left alone).
  void set_col(_chain_part& part, bool enabled);
  // The part whose node or marker is `hit`; nullptr when it is none of them.
  const _chain_part* part_of(const eng::Object* hit) const;

 protected:
  void on_start() override { restart(); }
  void on_update() override;

 private:
  // The hero's aim while the hero's current item is empty.
  bool reloading() const;
  // Marker material by the item's stock, and the fade from the start.
  void restart_fade();
  void set_marker_shown(_chain_part& part, bool shown);
};

// One frame: shows the aim of the hero's current item, when it is enabled.
void EV_show_aims(events& ev);

}  // namespace grimstep
