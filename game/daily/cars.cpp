#include "game/daily/cars.h"

#include <cmath>
#include <string>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

constexpr eng::Vec3 kAbove{0, 1, 0};
// How far from the lane's middle a car's centre is drawn: while its body
// overlaps the corridor (half width 4.5, half a car 1), so that no car the
// player cannot see runs anything over on the board.
constexpr float kShownReach = 5.5f;

// The cars drive while the board is in front of the player: in play, on
// the death screen, or with no screen up; a pause or a menu stops them.
bool traffic_runs() {
  const std::string screen = current_screen();
  return screen.empty() || screen == "game_level" || screen == "dead_screen";
}

}  // namespace

void cars::reflect(eng::Reflector<cars>& r) {
  r.field("CARS", &cars::CARS)
      .field("speed", &cars::speed)
      .field("span", &cars::span)
      .field("reach_x", &cars::reach_x)
      .field("reach_z", &cars::reach_z);
}

void cars::on_update() {
  if (!traffic_runs()) return;
  drive(world().time().delta);
  run_over();
}

void cars::drive(float dt) {
  driven_ = std::fmod(driven_ + speed * dt, span);
  const eng::Vec3 lane = object()->position();
  const float gap = CARS.empty() ? span : span / static_cast<float>(CARS.size());
  for (size_t k = 0; k < CARS.size(); ++k) {
    eng::Object* car = CARS[k].get();
    if (!car) continue;
    const float along = std::fmod(driven_ + gap * static_cast<float>(k), span);
    const float x = lane.x - span / 2 + along;
    car->set_position({x, lane.y, lane.z});
    // Off the corridor a car drives on unseen.
    if (eng::Renderer* look = car->get_component<eng::Renderer>()) look->set_visible(std::abs(x - lane.x) <= kShownReach);
  }
}

void cars::run_over() {
  G* game = G::GAME;
  if (!game || !G::EV) return;
  const level* script = game->cur_level.lvl.get();
  obj* hero_body = game->cur_level.heroO.get();
  bool killed = false;
  for (const eng::Ref<eng::Object>& ref : CARS) {
    const eng::Object* car = ref.get();
    if (!car) continue;
    const eng::Vec3 at = car->position();
    // The objects that take part in turns, the living among them; the daily
    // level's preparation empties ALL_OBJS once its board is built.
    for (const eng::Ref<obj>& o_ref : game->cur_level.OBJS) {
      obj* o = o_ref.get();
      if (!o || !o->life_enable || o->life <= 0) continue;
      // On a story level the lane takes only victims; the daily spares nothing.
      const bool daily = script && script->is_daily;
      if (!daily && o->name != kind::victim) continue;
      if (std::abs(o->Vto.x - at.x) >= reach_x || std::abs(o->Vto.z - at.z) >= reach_z) continue;
      game->add_effect("dead_effect", o->Vto + kAbove, 1);
      o->life = 0;
      if (!daily && script && script->fail_if_any_victim_dead && hero_body) hero_body->life = 0;
      killed = true;
    }
  }
  if (killed) G::EV->add_EV_check_npc_lifes(true);
}

}  // namespace grimstep
