// The two houses of the daily board: a half house beside an open strip, and
// a simple house of one room, perhaps with a second room on top. Enemies
// inside wait hidden, chained to the house's openings and to each other, so
// that breaking in releases them one after another.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/actors/hider.h"
#include "game/core/kinds.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/daily/daily_blocks.h"
#include "game/daily/daily_builder.h"

namespace grimstep {

namespace {

using object_list = std::vector<eng::Ref<eng::Object>>;

// Eleven boxes to six pick-ups: what a loot attempt finds.
std::vector<std::string> loot_list() {
  std::vector<std::string> loot(11, "box");
  for (const char* p : {"health", "grenade", "jetpack", "shotgun_powerUP", "grenade_powerUP", "jetpack_powerUP"})
    loot.emplace_back(p);
  return loot;
}

void place_loot(daily_builder& b, const std::string& name, int x, int z) {
  if (name == kind::box) b.place_box(x, z, "rnd_obj");
  else b.place(name, x, z);
}

// Kept even when the content lacks the template, so that the shuffles of
// the list draw as often for every content.
void add_open(object_list& open, eng::Object* o) { open.emplace_back(o); }

// The half house's chaining: the openings (and enemies) placed so far are
// shuffled, and the enemy waits for the first of them when the draw says so;
// either way it becomes one that later enemies may wait for.
void chain_enemy(daily_builder& b, object_list& open, eng::Object* enemy) {
  open = b.script().ShuffleGoList(open);
  if (b.draw(0, 2) == 0 && !open.empty()) show_after(enemy, open[0].get());
  add_open(open, enemy);
}

void place_hider(daily_builder& b, int x, int z) {
  if (!b.script().use_hiders) return;
  eng::Object* o = b.place("hider", x, z);
  if (hider* h = o ? o->get_component<hider>() : nullptr) b.script().check_hiders(h);
}

// The strip beside a half house: columns first..last.
struct strip {
  int first, last;
};

// A column no cell of the board has: no gap, no door.
constexpr int kNoColumn = 100;

}  // namespace

void build_half_house(daily_builder& b) {
  const int Z = b.z();
  const int Y = Z + 1;  // the bottom wall; row Z stays free for explosives
  b.z() = Y;
  b.checkpoint_marker(Z - 1);
  const int D = b.draw(4, 7);
  b.draw(0, 2);
  object_list open;

  const int s = b.draw(0, 2);
  const int k = b.draw(-1, 2);
  const int L = s != 0 ? k : -4;
  const int R = s != 0 ? 4 : k;
  const strip st = s != 0 ? strip{-4, k - 1} : strip{k + 1, 4};

  const std::vector<std::string> ways = b.shuffled({"door", "door_break", "door_block", "wall_crack"});
  const std::string first = ways[0];
  const std::string second = b.shuffled(ways)[0];
  const int f = b.draw(L + 1, R);
  const int g = b.draw(0, 3) != 0 ? f : b.draw(L + 1, R);
  add_open(open, b.place(first, f, Y));
  if (g != f) add_open(open, b.place(second, g, Y));
  if (first == "wall_crack" || (g != f && second == "wall_crack")) {
    if (b.draw(0, 5) != 0) b.place("barrel", b.draw(0, 2) != 0 ? R : L, Z);
    else b.place("bang_tank", first == "wall_crack" ? f : g, Z);
  }
  const bool blocked = first == "door_block" && (g == f || second == "door_block");
  for (int j = L; j <= R; ++j)
    if (j != f && j != g) b.place("wall", j, Y);
  for (int r = 1; r <= D - 1; ++r) {
    b.place("wall", L, Y + r);
    b.place("wall", R, Y + r);
  }
  const std::string top = b.shuffled({"door", "wall_crack"})[0];
  const int o = b.draw(L + 1, R);
  if (!blocked) {
    b.place(top, o, Y + D);
    if (top == "wall_crack") {
      if (b.draw(0, 5) != 0) add_open(open, b.place("barrel", b.draw(L + 1, R), Y + D - 1));
      else add_open(open, b.place("bang_tank", o, Y + D - 1));
    }
  }
  for (int j = L; j <= R; ++j)
    if (blocked || j != o) b.place("wall", j, Y + D);
  place_hider(b, L + 1, Y + 1);

  int n = 1;  // rows of the strip's barrier
  bool walled = false;
  int gap = kNoColumn;
  bool strip_object = true;
  if (blocked) {
    walled = b.draw(0, 10) == 0;
    n = b.draw(1, 3);
  } else {
    if (b.draw(0, 2) == 0) {
      if (b.draw(0, 10) != 0) {
        std::vector<std::string> kinds = {"mops", "sucker", "sucker_spider", "spider"};
        for (int attempt = 0; attempt < 3; ++attempt) {
          const int x = b.draw(L + 1, R);
          const int z = b.draw(Y + 1, Y + D - 1);
          kinds = b.shuffled(kinds);
          if (!b.free_cell(x, z) || b.draw(0, 2) != 0) continue;
          chain_enemy(b, open, b.place(kinds[0], x, z));
        }
      } else {
        // The top wall's explosive may already stand in that row; a kraken
        // on the same cell would share it, so it stays out.
        const int x = b.draw(L + 1, R);
        if (b.free_cell(x, Y + D - 1)) b.place("kraken", x, Y + D - 1);
      }
    }
    std::vector<std::string> loot = loot_list();
    for (int attempt = 0; attempt < 5; ++attempt) {
      loot = b.shuffled(loot);
      const int x = b.draw(L + 1, R);
      const int z = b.draw(Y + 1, Y + D - 1);
      if (b.free_cell(x, z) && b.draw(0, 2) == 0) place_loot(b, loot[0], x, z);
    }
    b.draw(0, 10);
    strip_object = b.draw(0, 8) == 1;
  }
  if (strip_object) {
    gap = b.draw(st.first, st.last + 1);
    if (b.draw(0, 30) > 2) {
      const std::string thing = b.shuffled({"box", "barrel", "iron_box", "dynamite"})[0];
      b.place(thing, gap, Y + b.draw(0, n));
    }
  }

  const int step = b.draw(0, 3);
  const bool fires = b.draw(0, 10) == 0 || (blocked && b.draw(0, 3) == 0);
  int frame = 0;
  for (int j = st.first; j <= st.last; ++j) {
    if (j != gap)
      for (int r = 0; r < n; ++r) {
        if (walled) b.place(b.draw(0, 3) != 0 ? "wall" : "wall_crack", j, Y + r);
        else b.place("hole", j, Y + r);
      }
    if (fires) {
      frame = frame + step < 3 ? frame + step : 0;
      set_fire_frame(b.place("burning_place", j, Z), frame);
    }
  }

  const int way_through = blocked ? b.draw(st.first, st.last + 1) : kNoColumn;
  const int closed = b.draw(0, 2);
  for (int j = st.first; j <= st.last; ++j) {
    if (closed == 0) {
      if (j != way_through) b.place("hole", j, Y + D);
    } else if (j == way_through) {
      constexpr const char* kWayThrough[] = {"door", "door_break", "iron_box", "box"};
      if (const int w = b.draw(0, 7); w < 4) b.place(kWayThrough[w], j, Y + D);
    } else {
      b.place(b.draw(0, 3) != 0 ? "wall" : "wall_crack", j, Y + D);
    }
  }

  if (walled) {
    b.place("kraken", b.draw(st.first, st.last + 1), Y + n + 1);
  } else if (b.draw(0, 5) > 1) {
    eng::Object* lookout = b.place("spider", b.draw(st.first, st.last + 1), Y + n + 1);
    std::vector<std::string> kinds = {"mops", "sucker", "spider", "sucker_spider"};
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (b.draw(0, 2) != 0) continue;
      const int x = b.draw(st.first, st.last + 1);
      const int z = b.draw(Y + n + 1, Y + D);
      if (!b.free_cell(x, z)) continue;
      kinds = b.shuffled(kinds);
      eng::Object* enemy = b.place(kinds[0], x, z);
      if (b.draw(0, 2) == 0) show_after(enemy, lookout);
    }
  }
  std::vector<std::string> loot = loot_list();
  for (int attempt = 0; attempt < 5; ++attempt) {
    loot = b.shuffled(loot);
    const int x = b.draw(st.first, st.last + 1);
    const int z = b.draw(Y + n + 1, Y + D);
    if (b.free_cell(x, z) && b.draw(0, 2) == 0) place_loot(b, loot[0], x, z);
  }
  b.z() = Y + D + 2;
}

namespace {

// The columns of a simple house's side walls and how they are pierced.
struct house_walls {
  int L, R;
};

// A side wall piece: breakable while the room's budget of two lasts and
// the draw says so.
std::string side_piece(daily_builder& b, int& budget) {
  if (budget > 0 && b.draw(0, 10) == 0) {
    --budget;
    return "wall_crack";
  }
  return "wall";
}

// Walls or holes beside the house on rows build .. build+2 outside columns
// from..to; the middle row always, the others when their draws say so.
void outside_fill(daily_builder& b, int from, int to, int build, bool upper_row_drawn) {
  const std::string fill = b.draw(0, 2) != 0 ? "hole" : "wall";
  for (int j = from; j <= to; ++j) b.place(fill, j, build + 1);
  if (b.draw(0, 2) == 0)
    for (int j = from; j <= to; ++j) b.place(fill, j, build);
  if (upper_row_drawn && b.draw(0, 2) == 0)
    for (int j = from; j <= to; ++j) b.place(fill, j, build + 2);
}

// True when the cell holds an object other than an unbreakable wall.
bool holds_other_than_plain_wall(daily_builder& b, int x, int z) {
  const obj* o = b.script().get_obj({static_cast<float>(x), 0, static_cast<float>(z)}, nullptr, true);
  return o && (o->name != kind::wall || o->life_enable);
}

// One room of a simple house with its bottom wall on row `build`; the
// running row ends on its top wall. Returns whether the room opens to a side.
bool build_house_room(daily_builder& b, const house_walls& w, int build, object_list& open) {
  const int L = w.L, R = w.R;
  const int depth = b.draw(3, 6);
  const int base = b.z();
  const int p = b.draw(2, depth);
  const int q = b.draw(-1, 2);
  const int u = b.draw(0, 5);
  int S = u < 2 && depth != 3 ? q : 0;  // 1: opening in the right wall, -1: in the left
  if ((S == 1 && R == 4) || (S == -1 && L == -4)) S = 0;

  int budget = 2;
  for (int r = 0; r < depth; ++r) {
    const int row = ++b.z();
    const bool side_opening_row = row == base + p;
    if (S == 1 && side_opening_row) add_open(open, b.place("wall_crack", R, row));
    else b.place(side_piece(b, budget), R, row);
    if (S == -1 && side_opening_row) add_open(open, b.place("wall_crack", L, row));
    else b.place(side_piece(b, budget), L, row);
  }
  const int top = base + depth;

  if (S != 0) {
    const int v = b.draw(0, 3);
    const bool near_bottom = (v == 1 && S == -1) || (v == 0 && S == 1);
    int x = R - 1, z = build + 1;
    if (v == 2) {
      x = S == -1 ? R - 1 : L + 1;
      z = top - 1;
    } else if (near_bottom) {
      x = L + 1;
    }
    b.place("barrel", x, z);
  }
  outside_fill(b, -4, L - 1, build, S != -1);
  outside_fill(b, R + 1, 4, build, S != 1);

  int door = kNoColumn;
  if (S == 0) {
    door = b.draw(L + 1, R);
    b.place(b.draw(0, 3) == 1 ? "door_break" : "door", door, top);
    add_open(open, b.place("trigger_autodestroy", door, top - 1));
  }
  if (R - L > 1) {
    bool blocked_once = false;
    for (int j = L + 1; j <= R - 1; ++j) {
      if (j == door) continue;
      if (!blocked_once && b.draw(0, 7) == 0) {
        blocked_once = true;
        b.place("door_block", j, top);
      } else {
        b.place("wall", j, top);
      }
    }
  }

  int hider_z = build + 1;
  if (R - L > 5) {
    const int mid = (L + R) / 2;
    if (b.draw(0, 2) == 0) {
      if (!holds_other_than_plain_wall(b, mid, build)) b.place("wall", mid, build + 1);
      hider_z = top - 1;
    } else if (!holds_other_than_plain_wall(b, mid, top)) {
      b.place("wall", mid, top - 1);
    }
  }

  int kx = L + 1, kz = build + 1;
  switch (b.draw(0, 4)) {
    case 3: kx = R - 1, kz = top - 1; break;
    case 2: kx = R - 1; break;
    case 1: kz = top - 1; break;
    default: break;
  }
  const int around[5][2] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  for (const auto& d : around) {
    const int x = kx + d[0], z = kz + d[1];
    if (b.draw(0, 5) != 0 || !b.free_cell(x, z)) continue;
    const int what = b.draw(0, 20);
    if (what == 0) b.place("grenade", x, z);
    else if (what == 1) b.place("health", x, z);
    else if (what == 2) b.place("shotgun_powerUP", x, z);
    else if (eng::Object* box = b.place_box(x, z, "rnd_obj"); b.draw(0, 2) == 0) add_open(open, box);
  }

  constexpr const char* kRoomEnemies[] = {"mops", "spider", "sucker", "mops"};
  for (int attempt = 0; attempt < 6; ++attempt) {
    if (b.draw(0, 4) != 0) continue;
    const int x = b.draw(L + 1, R);
    const int z = b.draw(build + 1, top);
    if (!b.free_cell(x, z)) continue;
    eng::Object* enemy = b.place(kRoomEnemies[b.draw(0, 4)], x, z);
    // Unlike the half house, this draws before shuffling, and shuffles only to choose.
    if (b.draw(0, 2) == 0 && !open.empty()) {
      open = b.script().ShuffleGoList(open);
      show_after(enemy, open[0].get());
    }
    add_open(open, enemy);
  }
  place_hider(b, L + 1, hider_z);
  return S != 0;
}

}  // namespace

void build_simple_house(daily_builder& b) {
  const int Z = b.z();
  const int Y = Z + 1;
  b.z() = Y;
  b.checkpoint_marker(Z - 1);
  object_list open;
  const int l0 = b.draw(-3, -1);
  const int r0 = b.draw(2, 4);

  const int w = b.draw(-3, 4);
  const int h = b.draw(1, 7);
  const int i = b.draw(0, 3);
  constexpr const char* kDoors[] = {"door", "door_break", "door_block"};
  eng::Object* door = b.place(kDoors[i], w, Y);
  int a = w;  // the second opening's column when the door is blocked
  int c = w;  // where an explosive for a breakable opening goes
  bool cracked = false;
  if (i == 2) {
    const int t = b.draw(0, 5);
    const std::string second = t == 2 ? "door" : t == 1 ? "door_break" : "wall_crack";
    a = w + h >= 4 ? w + h - 7 : w + h;
    add_open(open, b.place(second, a, Y));
    add_open(open, b.place("trigger_autodestroy", a, Y + 1));
    cracked = second == "wall_crack";
    if (cracked) c = a;
  } else {
    add_open(open, door);
    add_open(open, b.place("trigger_autodestroy", w, Y + 1));
    const int d = b.draw(0, 8);
    if (d == 0 || d == 1) {
      // Flanking the door outside.
      const char* flank = d == 0 ? "wall" : "cactus";
      b.place(flank, w - 1, Y - 1);
      b.place(flank, w + 1, Y - 1);
    }
  }
  const house_walls walls{std::min({l0, w - 1, a - 1}), std::max({r0, w + 1, a + 1})};
  for (int j = walls.L; j <= walls.R; ++j)
    if (j != a && j != w) b.place("wall", j, Y);
  if (cracked) {
    if (b.draw(0, 2) != 0) b.place("barrel", std::clamp(c + b.draw(-3, 4), walls.L, walls.R), Y - 1);
    else b.place("bang_tank", c + b.draw(-1, 2), Y - 1);
  }

  int build = Y;
  for (int room = 0;; ++room) {
    const bool opens_to_side = build_house_room(b, walls, build, open);
    if (opens_to_side || room == 1 || b.draw(0, 2) != 0) break;
    build = b.z();  // the first room's top wall is the second room's bottom
    open.clear();
  }
  b.z() += 2;
}

}  // namespace grimstep
