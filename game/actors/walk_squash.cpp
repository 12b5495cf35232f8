#include "game/actors/walk_squash.h"

#include <cmath>
#include <numbers>

#include "engine/math.h"
#include "engine/object.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// How deep the squash goes at the start of a step.
constexpr float kSquashDepth = 0.3f;

// Angles in half-turns: the curves of the squash are written that way.
float sin_half_turns(float x) { return std::sin(x * std::numbers::pi_v<float>); }
float cos_half_turns(float x) { return std::cos(x * std::numbers::pi_v<float>); }

}  // namespace

std::optional<float> head_event_phase() {
  if (!G::EV || G::EV->EVS.empty()) return std::nullopt;
  return G::EV->EVS.front()->phase;
}

void squash_walk(obj& walker) {
  eng::Object* body = walker.object();
  if (body->child_count() == 0) return;
  const std::optional<float> p = head_event_phase();
  const float a = p ? 1 - *p : 0;
  float b = 0;
  float c = 0;
  if (p) {
    const float dz = walker.Vto.z - walker.Vfrom.z;
    if (dz != 0) {
      const float side = dz > 0 ? 1.0f : -1.0f;
      b = side * sin_half_turns(a - 0.15f);
      c = side * cos_half_turns(a);
    } else {
      b = cos_half_turns(a - 0.25f);
      c = 0.5f * sin_half_turns(0.75f * a - 0.25f);
    }
  }
  body->child(0)->set_local_scale(eng::Vec3{1, 1, 1} - eng::Vec3{b, 0, c} * (a * kSquashDepth));
}

}  // namespace grimstep
