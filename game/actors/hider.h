#pragma once
// A cover laid over a closed part of a level, such as a roof over a room.
// It vanishes for good, fading out, as soon as one of its targets is
// destroyed or one of its target gates is open; covers attached to it go
// with it.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/fx/sprite_sheet.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class hider : public eng::Behaviour<hider> {
 public:
  eng::Ref<eng::Object> root;   // deactivated when the hider starts
  eng::Ref<eng::Object> MESHS;  // carries the cover's renderer, whose tint alpha fades
  std::vector<eng::Ref<eng::Object>> targets;  // destroyed (or an opened gate): the cover goes
  std::vector<eng::Ref<hider>> attached;       // covers removed together with this one
  bool ignore_attach = false;  // removing this cover leaves the attached ones
  bool hide = false;           // the cover is being removed
  float hide_phase = 0.5f;     // fade-out timer
  int set_alpha = 2;           // frames until the cover is made fully opaque

  static void reflect(eng::Reflector<hider>& r);

  // Starts the removal when a target is gone or a target gate is open (or
  // there are no targets at all); nothing once the removal has begun.
  void check_targets();
  // Starts the removal, and that of the attached covers unless ignored.
  void hide_true();

 protected:
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

 private:
  void set_cover_alpha(float alpha);

  OwnMaterial cover_material_;  // this cover fades alone, not every cover of its material
};

}  // namespace grimstep
