#pragma once
// A sprite-sheet picture that plays all its tiles by itself, once or in a
// loop: decorations and UI pictures.

#include "engine/component.h"
#include "engine/material.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/fx/sprite_sheet.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class autoplay_UV : public eng::Behaviour<autoplay_UV> {
 public:
  // A UI image draws its sprite with the shared material of the same name,
  // so the tile is written there.
  eng::Ref<eng::Image> IM;
  eng::Ref<eng::Renderer> MR;
  int uvAnimationTileX = 2;
  int uvAnimationTileY = 2;
  float frame = 1;  // last frame shown, derived from phase
  float speed = 1;  // phase units per second
  float phase = 0;  // playback position, 0 to 1
  bool loop = false;

  static void reflect(eng::Reflector<autoplay_UV>& r);

  // Derives the frame from the phase and shows it.
  void set_frame();

 protected:
  // Every activation plays the sheet from its first tile.
  void on_enable() override;
  void on_update() override;

 private:
  OwnMaterial renderer_material_;
};

}  // namespace grimstep
