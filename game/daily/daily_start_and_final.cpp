// The two fixed ends of the daily board: the strip the hero starts on, with
// holes behind it and three pick-ups ahead, and the final block, whose two
// sockets beside the end pump win the day once both hold a battery.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/core/level.h"
#include "game/daily/daily_blocks.h"
#include "game/daily/daily_builder.h"

namespace grimstep {

void build_start_strip(daily_builder& b) {
  for (int x = -4; x <= 4; ++x) b.place("hole", x, -3);
  constexpr const char* kStartPickups[] = {"grenade", "jetpack", "shotgun_powerUP", "grenade_powerUP",
                                           "jetpack_powerUP"};
  for (int x = -1; x <= 1; ++x) b.place(kStartPickups[b.draw(0, 5)], x, 1);
}

namespace {

// What a box of the final row may hold.
std::string final_box_guard(daily_builder& b) {
  if (b.draw(0, 2) == 0) return "mops";
  return b.draw(0, 6) != 0 ? "sucker" : "kraken";
}

}  // namespace

void build_final(daily_builder& b) {
  const int Z = b.z();
  b.checkpoint_marker(Z);
  const float row = static_cast<float>(Z + 2);
  std::vector<eng::Vec3> cells;
  for (int x = -2; x <= 3; ++x) cells.push_back({static_cast<float>(x), 0, row});
  cells = b.script().ShuffleV3List(cells);
  // Two batteries, loose or boxed, among six cells; three of the other cells
  // may get a box, perhaps with an enemy in it.
  for (int k = 0; k < 2; ++k) {
    const int x = static_cast<int>(cells[k].x);
    if (b.draw(0, 3) != 0) b.place("battery", x, row);
    else b.place_box(x, row, "battery");
  }
  for (int k = 2; k < 5; ++k) {
    if (b.draw(0, 2) != 0) continue;
    const int x = static_cast<int>(cells[k].x);
    if (b.draw(0, 4) == 0) b.place_box(x, row, final_box_guard(b));
    else b.place("box", x, row);
  }

  const float pump_row = static_cast<float>(Z + 3);
  level& lvl = b.script();
  if (eng::Object* pump = b.place("daily_pump", -2, pump_row); pump && pump->child_count() > 0)
    lvl.daily_pump = pump->child(0);
  for (int x = -2; x <= 0; ++x) b.place("dummy", x, pump_row);
  for (int x = 1; x <= 2; ++x)
    if (eng::Object* socket = b.place("battery_place", x, pump_row)) lvl.battery_places.emplace_back(socket);
  b.place("hole", 3, pump_row);
  b.place("hole", 4, pump_row);
  for (int x = -3; x <= 2; ++x) b.place("dummy", x, Z + 4);
  for (const int x : {-4, 3, 4}) b.place("hole", x, Z + 4);
  for (int x = -2; x <= 2; ++x) b.place("dummy", x, Z + 5);
  for (const int x : {-4, -3, 3, 4}) b.place("hole", x, Z + 5);
  for (int x = -4; x <= 4; ++x)
    for (int z = Z + 6; z <= Z + 8; ++z) b.place("hole", x, z);
  b.z() = Z + 10;
}

}  // namespace grimstep
