#pragma once
// A barrier on a cell that opens while its conditions hold: every battery
// socket it lists holds a battery and every guard object it lists is gone.
// It never closes on anything standing in it or in one of its child pieces,
// which open and close with their master. An open gate hides its grid
// object from cell queries, so the way through is free.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/core/signal.h"
#include "game/fx/sprite_sheet.h"

namespace eng {
class Object;
class Renderer;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class obj;

class gate : public eng::Behaviour<gate> {
 public:
  eng::Ref<obj> OBJ;                                 // the gate's grid object
  std::vector<eng::Ref<eng::Object>> battery_places;  // sockets that must each hold a battery
  std::vector<eng::Ref<gate>> child_gates;            // pieces that open and close with this one
  std::vector<eng::Ref<eng::Object>> gobjs;           // guards that must all be destroyed
  eng::Ref<eng::Renderer> MR;                         // the bars, a sheet whose window slides open
  bool opened = false;
  float open_phase = 0;  // 0 shut, 1 open
  bool one_off = false;  // once open, open for good
  eng::Ref<gate> parent_gate;  // set on a child by its master
  eng::Ref<eng::Object> shadow;   // shown while the gate is mostly shut
  eng::Ref<eng::Object> shadowT;  // slid aside as the gate opens

  static void reflect(eng::Reflector<gate>& r);

  // Works out whether the gate is open and applies it; `immediately` jumps
  // the look to the final state instead of swinging.
  void check_gate(bool immediately);
  // Shows `open_phase` on the bars and the shadow, the children's too.
  void update_MR();

 protected:
  void on_create() override;
  void on_update() override;
  void on_destroy() override;

 private:
  // Something other than a gate piece stands in the gateway.
  bool someone_in_gateway() const;
  // Every socket holds a battery and every guard is gone.
  bool conditions_hold();
  void apply_opened(bool immediately);

  OwnMaterial material_;
  eng::Vec3 shadow_origin_;
  subscription open_asked_;
};

}  // namespace grimstep
