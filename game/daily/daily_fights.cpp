// The blocks that are fought through: two spiders watching a field of
// fires and broken floor, a small fort with its guards, and three boxes of
// which one holds the battery that opens the way.

#include <string>
#include <vector>

#include "engine/object.h"
#include "game/core/game_signals.h"
#include "game/daily/daily_blocks.h"
#include "game/daily/daily_builder.h"

namespace grimstep {

namespace {

// A barrier piece chosen by one draw: hole, wall, then breakable wall (and,
// on the wider choice, floor that gives way before it).
const char* field_barrier(int u) { return u == 0 ? "hole" : u == 1 ? "wall" : "wall_crack"; }
const char* lane_end(int u) {
  constexpr const char* kEnds[] = {"hole", "wall", "broken_place", "wall_crack"};
  return kEnds[u];
}

// The same piece on column x, then on its mirror image -x.
void place_pair(daily_builder& b, const std::string& name, int x, float z) {
  b.place(name, x, z);
  b.place(name, -x, z);
}

}  // namespace

void build_duel_v1(daily_builder& b) {
  const int Z = b.z();
  b.checkpoint_marker(Z - 1);
  const int c = b.draw(4, 7);
  const int d = b.draw(3, 5);
  int e = b.draw(0, d);
  const int f = b.draw(0, 4);
  // The centre field: a fire every d cells, floor that gives way before
  // some of them, and a block in the centre column.
  for (int i = 0; i < c; ++i)
    for (int j = -2; j <= 2; ++j) {
      const float z = static_cast<float>(Z + i);
      --e;
      const bool fixed_block = j == 0 && i == 1;
      const int t = fixed_block ? -1 : b.draw(0, 5);
      if (fixed_block || (j == 0 && t == 0)) b.place(field_barrier(b.draw(0, 3)), j, z);
      else if (e <= 0) {
        b.place("burning_place", j, z);
        e = d;
      } else if (e < f) {
        b.place("broken_place", j, z);
      }
    }
  // The spiders' lanes along both edges, closed at both ends.
  const std::string left_front = field_barrier(b.draw(0, 3));
  b.place(left_front, -4, Z);
  b.place(left_front, -3, Z);
  const std::string right_front = field_barrier(b.draw(0, 3));
  b.place(right_front, 4, Z);
  b.place(right_front, 3, Z);
  for (int i = 1; i <= c - 2; ++i) {
    b.place("hole", 3, Z + i);
    b.place("hole", -3, Z + i);
  }
  const float back = static_cast<float>(Z + c - 1);
  const std::string left_back = lane_end(b.draw(0, 4));
  b.place(left_back, -4, back);
  b.place(left_back, -3, back);
  const std::string right_back = lane_end(b.draw(0, 4));
  b.place(right_back, 4, back);
  b.place(right_back, 3, back);
  const int right_row = b.draw(1, c - 1);
  b.place("spider", 4, Z + right_row);
  const int left_row = b.draw(1, c - 1);
  b.place("spider", -4, Z + left_row);
  b.z() = Z + c + 1;
}

namespace {

constexpr const char* kFortLoot[] = {"barrel", "health", "grenade", "shotgun_powerUP",
                                     "jetpack", "jetpack_powerUP", "grenade_powerUP"};

// A guard beside the fort that waits hidden in the outer lane until the
// hero steps on the one-shot trigger or its partner cell.
void fort_ambush(daily_builder& b, int Z, int lane, int inner) {
  const std::string guard = b.shuffled({"spider", "mops", "sucker", "sucker_spider"})[0];
  eng::Object* enemy = b.place(guard, lane, Z + 3);
  const int release_row = b.draw(0, 3);
  eng::Object* release = b.place("trigger_autodestroy", lane, Z + release_row);
  const int partner_row = b.draw(0, 3);
  eng::Object* partner = b.place("trigger", inner, Z + partner_row);
  if (release && partner) signals().trigger_cell_added.emit(*release, *partner);
  show_after(enemy, release);
}

}  // namespace

void build_fort_v1(daily_builder& b) {
  const int Z = b.z();
  b.checkpoint_marker(Z - 1);
  const int w = b.draw(1, 3);  // half width
  const int n = b.draw(3, 6);  // depth
  std::vector<std::string> pieces = b.shuffled({"wall", "wall_crack", "hole"});
  b.place(pieces[0], 0, Z);
  pieces = b.shuffled(pieces);
  for (int x = 1; x <= w; ++x) place_pair(b, pieces[0], x, Z);
  pieces = b.shuffled(pieces);
  for (int i = 1; i <= n - 1; ++i) {
    const std::string side = i == 1 || i == n - 1 ? "hole" : pieces[0];
    place_pair(b, side, w, Z + i);
  }
  pieces.push_back("broken_place");
  pieces = b.shuffled(pieces);
  b.place(pieces[0], 0, Z + n);
  pieces = b.shuffled(pieces);
  for (int x = 1; x <= w; ++x) place_pair(b, pieces[0], x, Z + n);
  b.place("spider", 0, Z + 1);
  b.place("spider", 0, Z + n - 1);

  if (w == 1) {
    // Fires down the outer lanes, one row of them a column further in.
    bool stepped_in = false;
    for (int i = 1; i <= n - 1; ++i) {
      int x = 4;
      if (!stepped_in && b.draw(0, 4) == 0) {
        stepped_in = true;
        x = 3;
      }
      place_pair(b, "burning_place", -x, Z + i);
    }
    if (b.draw(0, 2) == 0) {
      pieces = b.shuffled(pieces);
      place_pair(b, pieces[0], 4, Z);
    }
    if (b.draw(0, 2) == 0) {
      pieces = b.shuffled(pieces);
      place_pair(b, pieces[0], 4, Z + n);
    }
    b.z() = Z + n + 2;
    return;
  }

  if (n >= 4) {
    const char* loot = kFortLoot[b.draw(0, 7)];
    b.place(loot, 0, Z + 2);
    if (n == 5) b.place(loot, 0, Z + 3);
  }
  if (b.draw(0, 3) != 0) {
    if (b.draw(0, 5) <= 3) {
      // Broken floor every other row in the outer lanes.
      int a = b.draw(0, 2);
      for (int i = 0; i <= n; ++i) {
        if (a == 0) place_pair(b, "broken_place", b.draw(0, 2) == 1 ? 3 : 4, Z + i);
        a = 1 - a;
      }
    }
    if (b.draw(0, 2) == 0) fort_ambush(b, Z, 4, 3);
    if (b.draw(0, 2) == 0) fort_ambush(b, Z, -4, -3);
  } else {
    for (int i = 1; i <= n - 1; ++i) place_pair(b, "burning_place", b.draw(0, 2) != 0 ? -4 : -3, Z + i);
  }
  b.z() = Z + n + 2;
}

void build_3_boxes(daily_builder& b) {
  const int Z = b.z();
  b.checkpoint_marker(Z - 1);
  std::vector<std::string> guards = {"mops", "sucker", "sucker_spider"};
  const int with_battery = b.draw(0, 3);
  for (int i = 0; i < 3; ++i) {
    if (i == with_battery) {
      b.place_box(i - 1, Z, "battery");
      continue;
    }
    guards = b.shuffled(guards);
    b.place_box(i - 1, Z, guards[0]);
  }
  const std::string edge = b.draw(0, 2) == 1 ? "wall" : "hole";
  for (int i = 1; i <= 3; ++i) b.place(edge, -4, Z + i);
  for (int i = 1; i <= 3; ++i) b.place(edge, 4, Z + i);
  if (b.draw(0, 2) == 0) {
    const std::string front = b.draw(0, 2) == 1 ? "wall" : "hole";
    for (const int x : {-4, -3, -2}) b.place(front, x, Z);
    for (const int x : {4, 3, 2}) b.place(front, x, Z);
  }
  const float gate_row = static_cast<float>(Z + 3);
  b.place("wall", 0, gate_row);
  eng::Object* socket = b.place("battery_place", 0, Z + 2);
  const int q = b.draw(0, 5);
  const std::string inner = q == 1 ? "wall_crack" : q == 0 ? "hole" : "wall";
  place_pair(b, inner, -3, gate_row);
  if (b.draw(0, 2) == 0) {
    place_pair(b, inner, -3, Z + 2);
    place_pair(b, inner, -3, Z + 1);
  }
  const int g = b.draw(1, 4);
  auto gates = [&](int x) {
    link_gate(b.place("gate", -x, gate_row), socket);
    link_gate(b.place("gate", x, gate_row), socket);
  };
  if (g == 1 || g == 2) gates(2);
  if (g == 1 || g == 3) gates(1);
  if (g == 3) place_pair(b, "wall", -2, gate_row);
  if (g == 2) place_pair(b, "wall", -1, gate_row);
  if (b.draw(0, 6) == 0) {
    const int fires = b.draw(0, 3);
    if (fires == 0 || fires == 2) place_pair(b, "burning_place", -1, Z + 2);
    if (fires == 1 || fires == 2) place_pair(b, "burning_place", -2, Z + 2);
  }
  b.z() = Z + 5;
}

}  // namespace grimstep
