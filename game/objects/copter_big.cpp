#include "game/objects/copter_big.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace grimstep {

namespace {

// The trailing speed right after a reset, and the calm speed it settles to.
constexpr float kResetSpeed = 15;
constexpr float kCalmSpeed = 5;
constexpr float kSpeedFade = 5;  // per second
// Nodes are laid out this far apart behind the copter, alternating sideways.
constexpr float kLayoutStep = 0.1f;
constexpr float kLayoutSide = 0.25f;
// Neighbouring nodes are held exactly this far apart.
constexpr float kLinkLength = 0.7f;
// Heights of the nodes and of the visible segments between them.
constexpr float kNodeHeight = 2.5f;
constexpr float kSegmentHeight = 2.475f;
constexpr float kSegmentWidth = 0.6f;

eng::Vec2 ground_of(const eng::Object& o) {
  const eng::Vec3 p = o.position();
  return {p.x, p.z};
}

}  // namespace

void copter_big::_rope::reflect(eng::Reflector<_rope>& r) {
  r.field("node", &_rope::node).field("pos2", &_rope::pos2);
}

void copter_big::reflect(eng::Reflector<copter_big>& r) {
  r.field("rope_root", &copter_big::rope_root)
      .field("rope", &copter_big::rope)
      .field("speed", &copter_big::speed)
      .method("reset", &copter_big::reset);
}

void copter_big::reset() {
  speed = kResetSpeed;
  if (rope.empty() || !rope[0].node) return;
  const eng::Vec3 origin = rope[0].node->position();
  for (size_t i = 0; i < rope.size(); ++i) {
    eng::Object* node = rope[i].node.get();
    if (!node) continue;
    if (i > 0) {
      const float side = i % 2 == 1 ? -kLayoutSide : kLayoutSide;
      node->set_position(origin + eng::Vec3{side, 0, -kLayoutStep * static_cast<float>(i)});
    }
    rope[i].pos2 = ground_of(*node);
  }
}

void copter_big::on_update() {
  const float dt = world().time().delta;
  speed = std::clamp(speed - kSpeedFade * dt, kCalmSpeed, kResetSpeed);
  if (rope.empty() || !rope[0].node) return;
  rope[0].pos2 = ground_of(*rope[0].node);
  for (size_t i = 1; i < rope.size(); ++i) {
    eng::Object* node = rope[i].node.get();
    if (!node) continue;
    const eng::Vec2 ahead = rope[i - 1].pos2;
    eng::Vec2& p = rope[i].pos2;
    p = p + eng::Vec2{0, -speed * dt};
    p = ahead - (ahead - p).normalized() * kLinkLength;
    const float yaw = std::atan2(ahead.x - p.x, p.y - ahead.y) * 180 / std::numbers::pi_v<float>;
    node->set_position({p.x, kNodeHeight, p.y});
    node->set_local_rotation({90, 0, yaw});
    if (node->child_count() == 0) continue;
    eng::Object* segment = node->child(0);
    const eng::Vec2 mid = (ahead + p) * 0.5f;
    segment->set_position({mid.x, kSegmentHeight, mid.y});
    // The front end draws a sprite's height from its world z scale, so the
    // segment's length goes there; the flat side (y) stays at 1.
    segment->set_local_scale({kSegmentWidth, 1, 2 * (ahead - p).length()});
  }
}

}  // namespace grimstep
