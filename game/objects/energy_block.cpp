/*
 * Counts a timer down each frame and, when it runs out, turns the block by a random number of
 * quarter turns, giving the same angle to the rotation and to the tile picture.
 */
#include "game/objects/energy_block.h"

#include <cmath>
#include <cstdint>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

constexpr float kQuarter = 90;

}  // namespace

void energy_block::reflect(eng::Reflector<energy_block>& r) {
  r.field("ang", &energy_block::ang).field("phase", &energy_block::phase).field("AUV", &energy_block::AUV);
}

void energy_block::on_start() {
  // Blocks side by side turn each their own way.
  const eng::Vec3 p = object()->position();
  random_.seed(static_cast<int64_t>(std::lround(p.x)) * 1000 + std::lround(p.z));
}

void energy_block::on_update() {
  phase -= world().time().delta;
  if (phase >= 0) return;
  phase = kTurnEvery;
  // Quarter steps wrapped at 360 keep ang / kQuarter a whole tile number: 270 plus 90 gives tile
  // 0.
  ang = std::fmod(ang + kQuarter * static_cast<float>(random_.range(1, 3)), 360.0f);
  eng::Vec3 turn = object()->local_rotation();
  turn.z = ang;
  object()->set_local_rotation(turn);
  if (AUV) AUV->setframe(ang / kQuarter);
}

}  // namespace grimstep
