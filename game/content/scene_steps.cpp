/*
 * Small helpers that scripted scenes call for one visual step each; they keep no state, and those
 * that need the game, a character or the camera root do nothing without it.
 */
#include "game/content/scene_steps.h"

#include <cmath>

#include "engine/object.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

// Marks float a cell above and half a cell in front of what they point at.
const eng::Vec3 kMarkOffset{0, 1, 0.5f};
constexpr float kPopStrength = 0.3f;
constexpr float kDegrees = 3.14159265f / 180;

}  // namespace

void question_mark_over(eng::Vec3 pos) {
  if (G::GAME) G::GAME->add_effect("blue_question", pos + kMarkOffset, 1);
}

void alarm_mark_over(eng::Vec3 pos) {
  if (G::GAME) G::GAME->add_effect("blue_alarm", pos + kMarkOffset, 1);
}

void stretch(obj* o) {
  if (o) o->switch_stretch = 1;
}

void show_frame(obj* o, int n) {
  if (o && o->AUV) o->AUV->setframe(static_cast<float>(n));
}

void pop_wobble(eng::Object& node, float k) {
  const float s = 1 - k;
  // The swing fades as k grows: at k = 0 the scale is about (1.24, 1, 0.7), and at k = 1 it is
  // exactly 1 on each axis.
  const eng::Vec3 squash{std::sin((s - 0.15f) * 360 * kDegrees), 0, std::cos(s * 360 * kDegrees)};
  node.set_local_scale(eng::Vec3{1, 1, 1} - squash * (s * kPopStrength));
}

void ease_camera_root(eng::Vec3 target, float f) {
  // The step starts from the present position, so repeated calls with f = 0.5 halve the distance
  // left each time.
  if (eng::Object* root = G::CamRoot) root->set_position(eng::lerp(root->position(), target, f));
}

void hide_ui_groups() { signals().screen_wanted.emit(""); }

}  // namespace grimstep
