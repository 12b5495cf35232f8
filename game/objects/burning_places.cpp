#include "game/objects/burning_places.h"

#include <algorithm>

#include "engine/object.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep {

namespace {

// Frames of the fire: off, glowing, burning.
constexpr int kFrames = 3;
constexpr int kBurning = 2;
// The flare-up is heard within this many cells of the hero, louder nearer;
// fainter than this it is not played at all.
constexpr float kHearingCells = 8;
constexpr float kFaintest = 0.1f;
constexpr float kStartVolume = 0.5f;

int frame_of(const Fobj& place) { return place.AUV ? static_cast<int>(place.AUV->frame) : 0; }

// Every battery socket among the targets holds a battery.
bool sockets_full(G& game, const Fobj& place) {
  for (const eng::Ref<eng::Object>& target : place.Targets) {
    const Fobj* socket = target ? target->get_component<Fobj>() : nullptr;
    if (!socket || socket->name != kind::battery_place) continue;
    const obj* held = game.get_obj(target->position());
    if (!held || held->name != kind::battery) return false;
  }
  return true;
}

// The place's frame for this turn: the next of the cycle, or lit by its sockets.
int next_frame(G& game, const Fobj& place) {
  if (place.Targets.empty()) return (frame_of(place) + 1) % kFrames;
  return sockets_full(game, place) ? kBurning : 0;
}

float loudness(const G& game, const Fobj& place) {
  const obj* hero = game.cur_level.heroO.get();
  if (!hero) return 0;
  const float d = (place.object()->position() - hero->object()->position()).length();
  return std::clamp(1 - d / kHearingCells, 0.f, 1.f);
}

}  // namespace

void EV_start_burning_place(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  float loudest = 0;
  for (const eng::Ref<Fobj>& ref : game->cur_level.BURNING_PLACE) {
    Fobj* place = ref.get();
    if (!place || !place->AUV) continue;
    const bool was_burning = frame_of(*place) == kBurning;
    const int frame = next_frame(*game, *place);
    place->AUV->setframe(static_cast<float>(frame));
    if (frame == kBurning && !was_burning) loudest = std::max(loudest, loudness(*game, *place));
  }
  if (loudest > kFaintest) game->play_sound_volume("burning_place_start", kStartVolume * loudest);
  ev.next_EV();
}

void EV_check_burning_place(events& ev) {
  G* game = G::GAME;
  if (!game) {
    ev.next_EV();
    return;
  }
  bool hurt = false;
  bool explosive_died = false;
  for (const eng::Ref<Fobj>& ref : game->cur_level.BURNING_PLACE) {
    const Fobj* place = ref.get();
    if (!place || frame_of(*place) != kBurning) continue;
    obj* o = game->get_obj(place->object()->position());
    if (!o || o->skip_dmg) continue;
    o->skip_dmg = true;  // one fire's bite a turn
    if (o->life_enable) {
      o->substract_life(o->npc != 0 ? o->life : 1);
      hurt = true;
      if (o->bang_on_death && o->life <= 0) explosive_died = true;
    }
    if (o->burnable) {
      o->burning = true;
      o->skip_burning_dmg = true;
    }
  }
  // Inserted last first: the explosions, then the life check.
  if (hurt) ev.add_EV_check_npc_lifes(true);
  if (explosive_died) ev.add_EV("EV_bangs_on_death", true);
  ev.next_EV();
}

}  // namespace grimstep
