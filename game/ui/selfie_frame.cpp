/*
 * Shifts the layers of a selfie background with the pointer or stick, and takes the pad's buttons
 * on the photo screen. prepare puts the hero first in `deep`, which gives the weights their
 * meaning: -1 for the hero, then 1 and 3 for the next layers. on_enable takes the current tilt as
 * the reference, and on_update moves the layers towards their shifted places.
 */
#include "game/ui/selfie_frame.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/ui/selfie_cam.h"

namespace grimstep {

namespace {
// Each layer behind the hero is drawn this much larger per weight, so that
// its edges stay out of the frame while it shifts.
constexpr float kGrowthPerWeight = 0.05f;
}  // namespace

void selfie_frame::reflect(eng::Reflector<selfie_frame>& r) {
  r.field("deep", &selfie_frame::deep)
      .field("flip_hero", &selfie_frame::flip_hero)
      .field("offset", &selfie_frame::offset)
      .field("greater", &selfie_frame::greater)
      .field("ft_lable_color", &selfie_frame::ft_lable_color);
}

void selfie_frame::prepare(eng::Object& hero_selfie, eng::Object& root, eng::Text* watermark) {
  // Each call adds an entry, so call this once per fresh background copy.
  deep.insert(deep.begin(), eng::Ref<eng::Object>(&hero_selfie));
  object()->set_parent(&root);
  object()->set_local_position({0, 0, 0});
  object()->set_local_rotation({0, 0, 0});
  object()->set_local_scale({1, 1, 1});
  hero_selfie.set_local_scale({flip_hero ? -1.0f : 1.0f, 1, 1});
  if (watermark) watermark->colour = ft_lable_color;
  reset_layers();
}

eng::Vec3 selfie_frame::acceleration() const {
  const eng::Screen& screen = world().screen();
  const eng::Vec2 p = world().input().pointer_position();
  // At least 1, so a screen without size divides by no zero.
  const float w = std::max(1.0f, static_cast<float>(screen.width));
  const float h = std::max(1.0f, static_cast<float>(screen.height));
  auto tilt = [](float t) { return std::clamp(t * 2 - 1, -1.0f, 1.0f) * kMostTilt; };
  return {tilt(p.x / w), -tilt(p.y / h), 0};
}

void selfie_frame::reset_layers() {
  // Must come first: the loop follows each reference unchecked.
  eng::drop_gone(deep);
  for (auto& layer : deep) layer->set_local_position({0, 0, 0});
}

void selfie_frame::on_enable() {
  reset_layers();
  offset = acceleration();
}

void selfie_frame::on_update() {
  const eng::InputState& in = world().input();
  for (size_t k = 0; k < deep.size(); ++k) {
    const float w = weight(k);
    // The hero's weight is -1, so its scale, which holds the flip, is left alone; weight 3 gives
    // 1.15.
    if (w > 0 && deep[k]) deep[k]->set_local_scale(eng::Vec3{1, 1, 1} * (1 + kGrowthPerWeight * w));
  }
  const eng::Vec3 acc = acceleration();
  eng::Vec3 v = acc - offset;
  if (!in.controllers().empty()) {
    v = v + eng::Vec3{in.axis("move_horizontal"), in.axis("move_vertical"), 0} * kStickTilt;
    selfie_cam* cam = selfie_cam::instance();
    if (cam && in.action_pressed("UICancel")) {
      if (G::GAME) G::GAME->play_sound("throwing", true, true);
      cam->switch_hero_position();
    }
    if (cam && in.action_pressed("confirm")) {
      if (G::GAME) G::GAME->play_sound("photo_selfie", true, true);
      cam->shot();
    }
  }
  v = {std::clamp(v.x, -kMostTilt, kMostTilt), std::clamp(v.y, -kMostTilt, kMostTilt), 0};
  // Moves the reference so that stick pushes add up over frames and a clamped tilt drags it along.
  offset = acc - v;
  // The cap keeps a long frame from overshooting; 0.02 seconds gives 0.07.
  const float t = std::min(1.0f, kFollow * world().time().unscaled_delta);
  for (size_t k = 0; k < deep.size(); ++k) {
    if (!deep[k]) continue;
    // With v.x 0.1 and strength 50, weight 3 goes to -15 and the hero to 5.
    const eng::Vec3 target = v * (-greater * weight(k));
    const eng::Vec3 at = deep[k]->local_position();
    deep[k]->set_local_position(at + (target - at) * t);
  }
}

}  // namespace grimstep
