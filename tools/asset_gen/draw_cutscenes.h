#pragma once
// The comic-strip panels of the cutscenes (320 x 180 each, shown enlarged
// with their pixels kept) and the tutorial's hand. The panels are built from
// the game's own sprites (hero, survivor, monsters, the gumster and the eye,
// copter, walls) on a drawn backdrop, so the story looks like the board it
// leads into.

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

enum class CutscenePanel {
  lvl_1_quake,
  lvl_1_people,
  lvl_1_copter,
  lvl_24_nap,
  lvl_24_pipes,
  lvl_24_drop,
  lvl_46_flight,
  lvl_46_yard,
  lvl_46_jump,
};

void draw_cutscene_panel(Canvas& tile, CutscenePanel panel);

// A gloved hand whose index finger points down at what it taps, with a
// little tap ring at the fingertip (1 x 1).
void draw_tutor_hand_tile(Canvas& tile, int frame);

}  // namespace grimstep::assets
