// The game manager's camera work after every frame's updates: the camera
// root follows the steered object, and the camera shakes after blasts.

#include <algorithm>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// Per second: the share of the remaining distance the root covers while following.
constexpr float kFollowRate = 5;
// Per second: how fast a shake dies down, and its strongest value.
constexpr float kShakeDecay = 2;
constexpr float kMaxShake = 1.25f;
// Per second: how fast the camera jumps between shake offsets.
constexpr float kShakeRate = 10;
// The camera rests this high above its root.
constexpr float kCameraHeight = 25;

// True while something else has the camera: cinematic mode, an event that
// holds it, or the daily's finish screen.
bool camera_held(const G& game) {
  if (game.cur_level.cinematic_mod) return true;
  if (G::EV && !G::EV->EVS.empty() && G::EV->EVS.front()->hold_cam) return true;
  return G::NUI && G::NUI->cur_group == "fin_daily_screen";
}

}  // namespace

void G::on_late_update() {
  const float dt = world().time().delta;
  if (CamRoot && !camera_held(*this)) {
    const obj* steered = cur_level.lvl ? cur_level.lvl->controlable_ene.get() : nullptr;
    if (!steered && cur_level.heroO && cur_level.heroO->life > 0) steered = cur_level.heroO.get();
    if (steered) {
      const eng::Vec3 at = CamRoot->position();
      CamRoot->set_position(eng::lerp(at, steered->Vto, std::min(1.0f, kFollowRate * dt)));
    }
  }
  if (cam_shake > 0) {
    cam_shake = std::clamp(cam_shake - kShakeDecay * dt, 0.0f, kMaxShake);
    if (Cam) {
      eng::Random& random = world().random();
      const float r1 = random.range(-1.0f, 1.0f);
      const float r2 = random.range(-1.0f, 1.0f);
      eng::Object* cam = Cam->object();
      const eng::Vec3 goal{r1 * cam_shake, kCameraHeight, r2 * cam_shake};
      cam->set_local_position(eng::lerp(cam->local_position(), goal, std::min(1.0f, kShakeRate * dt)));
    }
  }
}

}  // namespace grimstep
