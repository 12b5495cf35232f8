// Three teleports side by side, paired at random with three beyond a wall:
// one past the block, one in a room of waiting monsters, one in a room with
// a battery puzzle or pick-ups. Each room opens onto the far side through a
// row of doors and barriers.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/actors/ene.h"
#include "game/core/level.h"
#include "game/daily/daily_blocks.h"
#include "game/daily/daily_builder.h"
#include "game/objects/teleport.h"

namespace grimstep {

namespace {

// Puts a new teleport at a random place of its list, so the pairing of the
// lists is random.
void add_teleport(daily_builder& b, std::vector<eng::Object*>& list, int x, float z) {
  const int at = b.draw(0, static_cast<int>(list.size()) + 1);
  list.insert(list.begin() + at, b.place("teleport", x, z));
}

// The cell of a room's centre moved by an offset.
struct cell {
  int x;
  float z;
};
cell offset(cell centre, eng::Vec3 by) { return {centre.x + static_cast<int>(by.x), centre.z + by.z}; }

// The six cells of a room around its centre, in a random order.
std::vector<eng::Vec3> room_offsets(daily_builder& b) {
  std::vector<eng::Vec3> d;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 0; ++dz) d.push_back({static_cast<float>(dx), 0, static_cast<float>(dz)});
  return b.script().ShuffleV3List(d);
}

const char* room_monster(int a) {
  constexpr const char* kMonsters[] = {"kraken_spider", "kraken", "exploder", "mops", "mops"};
  return kMonsters[a];
}

// Two teleports lead to each other.
void pair_teleports(eng::Object* a, eng::Object* b) {
  teleport* ta = a ? a->get_component<teleport>() : nullptr;
  teleport* tb = b ? b->get_component<teleport>() : nullptr;
  if (!ta || !tb) return;
  ta->second_teleport = tb;
  tb->second_teleport = ta;
}

std::string door_kind(daily_builder& b) { return b.draw(0, 3) != 0 ? "door" : "door_break"; }

}  // namespace

void build_teleports(daily_builder& b) {
  const int Z = b.z();
  b.z() = Z + 1;
  b.checkpoint_marker(Z - 1);
  const int h = b.draw(1, 3);
  std::vector<eng::Object*> entries;
  for (const int x : {0, h, -h}) add_teleport(b, entries, x, Z);
  constexpr const char* kSideProps[] = {"barrel", "dynamite", "cactus", "box"};
  b.place(kSideProps[b.draw(0, 4)], -4, Z);
  b.place(kSideProps[b.draw(0, 4)], 4, Z);

  const float wall_row = static_cast<float>(Z + 1);
  if (b.draw(0, 4) != 0) {
    for (int x = -4; x <= 4; ++x) b.place(b.wall_piece(), x, wall_row);
  } else {
    for (int x = -3; x <= 3; ++x) b.place(b.wall_piece(), x, wall_row);
    b.place("hole", 4, wall_row);
    b.place("hole", -4, wall_row);
  }
  const int open_sides = b.draw(0, 3);
  for (int z = Z + 2; z <= Z + 5; ++z) {
    if (open_sides != 0 || z == Z + 5) {
      b.place("hole", -4, z);
      b.place("hole", 4, z);
    }
    b.place(b.wall_piece(), 0, z);
  }
  const float door_row = static_cast<float>(Z + 5);
  b.place("hole", 4, door_row);
  b.place("hole", -4, door_row);
  b.z() = Z + 6;

  std::vector<eng::Object*> exits;
  add_teleport(b, exits, 0, Z + 6);
  std::vector<eng::Vec3> cells = room_offsets(b);

  // The monster room, on the side s points away from.
  const int p = b.draw(0, 2);
  const int s = 1 - 2 * p;
  const int door_at = b.draw(-3, 0);
  for (int i = -3; i <= -1; ++i) b.place(i == door_at ? door_kind(b) : b.barrier(), i * s, door_row);
  const cell monsters_centre{4 * p - 2, static_cast<float>(Z + 3)};
  const cell first_exit = offset(monsters_centre, cells[0]);
  add_teleport(b, exits, first_exit.x, first_exit.z);
  const int monsters = b.draw(1, 3);
  for (int k = 1; k <= monsters; ++k) {
    const cell at = offset(monsters_centre, cells[k]);
    eng::Object* monster = b.place(room_monster(b.draw(0, 5)), at.x, at.z);
    if (ene* e = monster ? monster->get_component<ene>() : nullptr) e->patrol_range = 0;
  }

  // The other room: a gate with its battery, or pick-ups.
  const int second_door_at = b.draw(-3, 0);
  bool gated = false;
  eng::Object* gate = nullptr;
  for (int i = -3; i <= -1; ++i) {
    const int x = -(i * s);
    if (i != second_door_at) {
      b.place(b.barrier(), x, door_row);
    } else if (b.draw(0, 4) == 0) {
      gated = true;
      gate = b.place("gate", x, door_row);
    } else {
      b.place(door_kind(b), x, door_row);
    }
  }
  cells = b.script().ShuffleV3List(cells);
  const cell prize_centre{2 * s, static_cast<float>(Z + 3)};
  const cell second_exit = offset(prize_centre, cells[0]);
  add_teleport(b, exits, second_exit.x, second_exit.z);
  if (gated) {
    const cell socket_at = offset(prize_centre, cells[1]);
    link_gate(gate, b.place("battery_place", socket_at.x, socket_at.z));
    const cell battery_at = offset(prize_centre, cells[2]);
    b.place("battery", battery_at.x, battery_at.z);
  } else {
    const std::vector<std::string> prizes =
        b.shuffled({"health", "grenade", "jetpack", "shotgun_powerUP", "grenade_powerUP", "jetpack_powerUP"});
    const int count = b.draw(1, 4);
    for (int k = 0; k < count; ++k) {
      const cell at = offset(prize_centre, cells[k + 1]);
      b.place(prizes[k], at.x, at.z);
    }
  }
  for (size_t k = 0; k < entries.size() && k < exits.size(); ++k) pair_teleports(entries[k], exits[k]);
  b.z() = Z + 8;
}

}  // namespace grimstep
