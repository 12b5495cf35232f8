// The blocks that are crossed rather than fought through: car lanes, a mine
// field, a line of floor fires and the jetpack crossing between two hole rows.

#include <string>
#include <vector>

#include "game/daily/daily_blocks.h"
#include "game/daily/daily_builder.h"

namespace grimstep {

void build_cars(daily_builder& b) {
  const int Z = b.z();
  b.z() = Z + 1;
  b.checkpoint_marker(Z - 1);
  // The lanes run between two rows.
  b.place("cars", 0, Z + 0.5f);
  if (b.draw(0, 2) == 0) {
    b.z() += 2;
    b.place("cars", 0, Z + 2.5f);
  }
  b.z() += 2;
}

void build_mine_field(daily_builder& b) {
  const int Z = b.z();
  b.z() = Z + 1;
  b.checkpoint_marker(Z - 1);
  const int c = b.draw(2, 4);
  b.place("mine_alert", c, Z);
  b.place("mine_alert", -c, Z);
  int h = b.draw(-4, -2);
  const int rows = b.draw(1, 4);
  // One mine in each pair of columns; rows alternate between five mines
  // from the left edge and four from one column further.
  for (int r = 0; r < rows; ++r) {
    const float z = static_cast<float>(Z + 1 + 2 * r);
    for (;;) {
      const int d = b.draw(0, 2);
      b.place("mine", h < 4 ? h + d : h, z);
      if (h + 2 >= 5) {
        h -= 7;
        break;
      }
      h += 2;
    }
  }
  b.z() += 2 * rows;
}

namespace {

// One fire of a burning line: its row from the block's first and its
// starting frame (kOwnFrame: the template's).
struct line_fire {
  int row;
  int frame;
};
constexpr int kOwnFrame = -1;

// The fires of column x for the line's pattern c; the frames stagger the
// fires' cycles so that some pattern lets the hero through.
std::vector<line_fire> column_fires(int c, int x) {
  const int k = x + 4;
  const int staggered = (x + 5) % 3;
  switch (c) {
    case 0: return {{0, kOwnFrame}};
    case 1: return {{k % 2 == 0 ? 1 : 0, kOwnFrame}};  // a zigzag
    case 2: return {{0, kOwnFrame}, {1, kOwnFrame}};
    case 3: return {{0, kOwnFrame}, {1, 1}};
    case 4: return {{0, kOwnFrame}, {1, 2}};
    case 5: return {{0, staggered}, {1, staggered}};
    case 6: return {{0, (2 * k + 1) % 3}, {1, (2 * k + 2) % 3}};
    case 7: return {{0, 2}, {1, 0}};
    case 8: return {{0, 1}, {1, 2}, {2, 0}};
    default: return {{0, staggered}, {1, staggered}, {2, staggered}};
  }
}

// Rows the pattern uses.
int line_rows(int c) { return c == 0 ? 1 : c >= 8 ? 3 : 2; }

}  // namespace

void build_burning_line(daily_builder& b) {
  const int Z = b.z();
  b.checkpoint_marker(Z - 1);
  const int c = b.draw(0, 10);
  for (int x = -4; x <= 4; ++x)
    for (const line_fire& f : column_fires(c, x)) {
      eng::Object* fire = b.place("burning_place", x, static_cast<float>(Z + f.row));
      if (f.frame != kOwnFrame) set_fire_frame(fire, f.frame);
    }
  // One empty row after the fires.
  b.z() = Z + line_rows(c) + 1;
}

namespace {

// Three barriers for the gaps of the hole rows on one side: one of each,
// or with a second floor that gives way or a second breakable wall.
std::vector<std::string> gap_barriers(daily_builder& b) {
  std::vector<std::string> list = {"broken_place", "hole", "wall_crack"};
  const int k = b.draw(0, 5);
  if (k == 1) list[b.draw(0, 3)] = "broken_place";
  else if (k == 0) list[b.draw(0, 3)] = "wall_crack";
  return list;
}

// Holes across the row but for the gaps at -2, 0 and 2.
void hole_row(daily_builder& b, int z) {
  for (const int x : {-4, -3, -1, 1, 3, 4}) b.place("hole", x, static_cast<float>(z));
}

}  // namespace

void build_jet_choise(daily_builder& b) {
  const int Z = b.z();
  b.checkpoint_marker(Z - 1);
  const std::vector<std::string> prizes =
      b.shuffled({"health", "grenade", "shotgun_powerUP", "jetpack", "grenade_powerUP", "jetpack_powerUP"});
  const std::string& left_prize = prizes[0];
  const std::string& right_prize = prizes[1];
  std::vector<std::string> left = gap_barriers(b);
  std::vector<std::string> right = gap_barriers(b);
  left = b.shuffled(left);
  right = b.shuffled(right);

  hole_row(b, Z);
  b.place(left[0], -2, Z);
  b.place(right[0], 2, Z);
  hole_row(b, Z + 1);
  const float middle = static_cast<float>(Z + 2);
  b.place(left[1], -1, middle);
  b.place(right[1], 1, middle);
  b.place(left_prize, -4, middle);
  b.place(left_prize, -3, middle);
  b.place(right_prize, 4, middle);
  b.place(right_prize, 3, middle);
  hole_row(b, Z + 3);
  hole_row(b, Z + 4);
  b.place(left[2], -2, Z + 4);
  b.place(right[2], 2, Z + 4);
  b.z() = Z + 6;
}

}  // namespace grimstep
