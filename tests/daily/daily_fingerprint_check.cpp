// Checks the golden table of daily boards (tests/data/daily_fingerprints.txt)
// without GoogleTest, so that a build with another compiler and standard
// library can run it: prints every date whose board differs, and fails then.
//
//   daily_fingerprint_check [TABLE]

#include <cstdio>
#include <string>
#include <vector>

#include "app/daily_board.h"
#include "app/game_setup.h"
#include "engine/files.h"
#include "engine/world.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : GRIMSTEP_TEST_DATA "/daily_fingerprints.txt";
  std::string table;
  if (!eng::read_file(path, table)) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  eng::World world;
  app::load_game(world, GRIMSTEP_DATA_DIR);
  const std::vector<std::string> faults = app::daily_fingerprint_mismatches(world, table);
  for (const std::string& f : faults) std::printf("%s\n", f.c_str());
  std::printf("daily boards: %s (%s)\n", faults.empty() ? "as in the table" : "differ", path.c_str());
  return faults.empty() ? 0 : 1;
}
