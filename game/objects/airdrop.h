#pragma once
// A dropper: it remembers what the level placed on its cell and, once per
// turn, whenever that thing is gone and the cell is free, makes a new one of
// the same kind, dropped from the sky or, for enemies, climbing out of a
// hole in the ground. Lists of other objects can hold it back until they are
// gone, or shut it down for good once they are.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class obj;

class airdrop : public eng::Behaviour<airdrop> {
 public:
  enum class _drop_type { airdrop = 0, enedrop_hole = 1 };

  // Turns a hole waits after each enemy it lets out.
  static constexpr int kHoleCulldown = 3;

  std::vector<std::string> source_objs;  // templates it drops; the start-up adds the one found on its cell
  eng::Ref<eng::Object> followGO;        // what it dropped last (or found on its cell)
  int initializ_timer = 3;               // frames until the start-up looks at the cell
  std::vector<eng::Ref<eng::Object>> kill_after;    // once all are gone, the dropper shuts down and goes
  std::vector<eng::Ref<eng::Object>> active_after;  // it waits until all of these are gone
  bool active = true;
  eng::Ref<obj> thisOBJ;  // the dropper's own grid object
  bool switch_stretch_wait_delete = false;  // goes once its last squash has run out
  int dynamite_timer = 0;                   // the count written on dropped dynamite
  _drop_type emit_from = _drop_type::airdrop;
  int drop_culldown = 0;  // turns to wait before the next drop

  static void reflect(eng::Reflector<airdrop>& r);

  // Once per turn, at the end of its grid object's AI step.
  void check_followGO();
  // Makes one thing from source_objs on the cell; with
  // `add_ev_ph_obj_from_box` the queue waits for it to rise.
  void drop(bool add_ev_ph_obj_from_box);

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  void look_at_cell();
  eng::Object* cell_thing() const;

  subscription turn_ended_;
};

}  // namespace grimstep
