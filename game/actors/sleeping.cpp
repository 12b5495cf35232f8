#include "game/actors/sleeping.h"

#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"

namespace grimstep {

namespace {

// A puff rises each time the second clock runs out; the clock runs faster
// over the first second.
constexpr float kPuffDue = -0.05f;
constexpr float kPuffEvery = 0.45f;
constexpr eng::Vec3 kPuffAbove{0, 2, 0.2f};
// The screen darkens from 1.5 s on and is black at the end.
constexpr float kDarkens = 1.5f;
constexpr float kWakes = 2.5f;

}  // namespace

std::string level_part_name(const std::string& level, const std::string& part) {
  const size_t first = level.find('_');
  const size_t second = first == std::string::npos ? first : level.find('_', first + 1);
  std::string name = level.substr(0, second);
  if (!part.empty()) name += "_" + part;
  return name;
}

void EV_start_sleeping(events& ev) {
  const events::record rec = ev.EV;
  const float dt = ev.world().time().delta;
  rec->phase += dt;
  G* game = G::GAME;
  if (rec->B) {
    rec->phase2 -= dt * eng::clamp01(rec->phase);
    if (rec->phase2 < kPuffDue) {
      rec->phase2 = kPuffEvery;
      const eng::Object* h = game ? game->cur_level.heroT.get() : nullptr;
      if (h) game->add_effect("zzz", h->position() + kPuffAbove, 1);
    }
  }
  signals().black_overlay_wanted.emit(eng::clamp01(rec->phase - kDarkens));
  if (rec->phase <= kWakes) return;
  if (game) ev.add_EV_load_level(level_part_name(game->cur_level.name, rec->ST1));
  ev.next_EV();
}

}  // namespace grimstep
