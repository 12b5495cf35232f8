#pragma once
// What every daily building block builds with: the running row, the game's
// random draws, placing a named template on a cell of the nine-wide
// corridor (remembered in order, so a board can be printed and compared),
// and the barrier and wall choices the blocks share.

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Object;
class Random;
}  // namespace eng

namespace grimstep {

class level;

// One object the generator decided to place: its template and its cell.
// The cars lane lies between two rows, so z may end in .5.
struct daily_placement {
  std::string name;
  int x = 0;
  float z = 0;
};

class daily_builder {
 public:
  daily_builder(level& lvl, eng::Random& random);

  level& script() { return lvl_; }
  // The row the next block starts at (the level's z_build).
  int& z();

  // One integer draw, uniform in [min, max).
  int draw(int min, int max);
  // The list in a new random order (the level's shuffle, which draws).
  std::vector<std::string> shuffled(std::vector<std::string> list);

  // A copy of the template at (x, 0, z); nullptr when no template has the
  // name. The placement is remembered either way, so the board of a date
  // does not depend on which templates the content has.
  eng::Object* place(std::string_view name, int x, float z);
  // A "box" whose content is the template of that name.
  eng::Object* place_box(int x, float z, std::string_view content);
  // The daily checkpoint marker on the centre column of row z.
  void checkpoint_marker(float z);
  // True when no grid object (hidden ones included) stands on the cell.
  bool free_cell(int x, float z);

  // A hole, or else a wall that is breakable one time in five.
  std::string barrier();
  // A wall that is breakable one time in five.
  std::string wall_piece();

  const std::vector<daily_placement>& placed() const { return placed_; }

 private:
  level& lvl_;
  eng::Random& random_;
  std::vector<daily_placement> placed_;
};

// Links and settings between placed objects; each ignores missing objects.
// `thing` waits hidden until `opening` is gone.
void show_after(eng::Object* thing, eng::Object* opening);
// The gate opens when the socket holds a battery.
void link_gate(eng::Object* gate, eng::Object* socket);
// A burning place starts its cycle at that frame.
void set_fire_frame(eng::Object* fire, int frame);

}  // namespace grimstep
