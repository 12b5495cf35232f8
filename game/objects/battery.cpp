/*
 * Keeps the battery listed in the level while it exists and tells whether it stands on a socket.
 * check_in_place does the work, and B_in_place carries its last answer to the next call, which is
 * how an arrival is told from staying put.
 */
#include "game/objects/battery.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"

namespace grimstep {

namespace {

// A socket counts when it lies this close on the ground plane.
constexpr float kSocketReach = 0.2f;
constexpr float kVisualLift = 0.01f;
constexpr eng::Vec3 kChimeAt{0, 1, 0};
constexpr int kChimeSparks = 10;

// Compares squared distances and leaves height out: an offset of (0.1, 0.15) gives 0.0325, within
// 0.04, while (0.15, 0.15) gives 0.045 and misses.
Fobj* socket_under(const G& game, eng::Vec3 at) {
  for (const eng::Ref<Fobj>& f : game.cur_level.BATTERYPS) {
    if (!f) continue;
    const eng::Vec3 d = f->object()->position() - at;
    if (d.x * d.x + d.z * d.z <= kSocketReach * kSocketReach) return f.get();
  }
  return nullptr;
}

}  // namespace

void battery::reflect(eng::Reflector<battery>& r) {
  r.field("B_meshT", &battery::B_meshT)
      .field("B_in_place", &battery::B_in_place)
      .field("Z_start", &battery::Z_start)
      .field("Z_offset", &battery::Z_offset)
      .method("check_in_place", &battery::check_in_place);
}

void battery::on_create() {
  if (G::GAME) add_once(G::GAME->cur_level.BATTERYS, this);
}

// A battery that begins on a socket is placed without a chime.
void battery::on_start() { check_in_place(true); }

void battery::on_destroy() {
  if (G::GAME) remove_from(G::GAME->cur_level.BATTERYS, this);
}

bool battery::check_in_place(bool immediately) {
  G* game = G::GAME;
  const eng::Vec3 at = object()->position();
  Fobj* socket = game ? socket_under(*game, at) : nullptr;
  if (!socket) {
    if (B_meshT) B_meshT->set_local_position({0, 0, Z_start});
    B_in_place = false;
    return false;
  }
  // With the default offsets the depth goes from -0.3 to -0.05.
  if (B_meshT) B_meshT->set_local_position({0, kVisualLift, Z_start + Z_offset});
  // B_in_place still holds the previous answer here, so it must be updated after this test. A
  // socket was found, so game is set.
  if (!B_in_place && !immediately && !game->hide_batery_sound && !socket->hiden_battery_place) {
    game->add_effect("energy", at + kChimeAt, kChimeSparks);
    game->play_sound("energy", false, true);
  }
  B_in_place = true;
  return true;
}

}  // namespace grimstep
