// grimstep_assets OUT_DIR: draws every sprite sheet and synthesises every
// sound of the game into OUT_DIR (see asset_writer.h for the layout).

#include <cstdio>

#include "tools/asset_gen/asset_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: grimstep_assets OUT_DIR\n");
    return 2;
  }
  return grimstep::assets::write_assets(argv[1]) ? 0 : 1;
}
