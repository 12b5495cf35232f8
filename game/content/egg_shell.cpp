/*
 * Polls the life of the egg's grid object on each update and touches picture and sound only when
 * it differs from the last value shown.
 */
#include "game/content/egg_shell.h"

#include <algorithm>

#include "engine/reflect.h"
#include "game/core/G.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

void egg_shell::reflect(eng::Reflector<egg_shell>& r) {
  r.field("OBJ", &egg_shell::OBJ).field("UV", &egg_shell::UV).field("last_frame", &egg_shell::last_frame);
}

void egg_shell::on_start() {
  full_life_ = shown_life_ = OBJ ? OBJ->life : 0;
}

void egg_shell::on_update() {
  if (!OBJ || OBJ->life == shown_life_) return;
  const bool cracked_further = OBJ->life < shown_life_;
  shown_life_ = OBJ->life;
  // An egg that started with 2 lives and has 1 left shows frame 1; life above the starting count
  // clamps to frame 0.
  if (UV) UV->setframe(static_cast<float>(std::clamp(full_life_ - shown_life_, 0, last_frame)));
  if (cracked_further && shown_life_ > 0 && G::GAME) G::GAME->play_sound("egg_crack", true, true);
}

}  // namespace grimstep
