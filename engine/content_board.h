#pragma once
// The board of a scene or level file: a drawing of the level in rows of
// characters, read into the cells the content loader fills with template
// copies. The format is written down in content_loader.h.

#include <map>
#include <utility>
#include <vector>

#include "engine/content_value.h"

namespace eng {

class LoadContext;

// The checked board: what stands on each non-empty cell.
struct Board {
  struct Cell {
    int x = 0;
    int z = 0;
    int line = 0;  // the row's line
    // The object entries of the cell's legend character, bottom first.
    const std::vector<ContentValue>* stack = nullptr;
    // Entries of "cells" for this cell, each with the index in `stack` of
    // the copy it applies to.
    std::vector<std::pair<size_t, const ContentValue*>> extras;
  };

  // Each legend character's entries, every one an object entry (a bare
  // template name becomes {"template": name} on the legend's line).
  std::map<char, std::vector<ContentValue>> legend;
  // Row by row from the top, left to right within a row.
  std::vector<Cell> cells;
};

// Reads "board" (the rows), "legend" and "cells" (either may be nullptr)
// and checks them; a fault fails through ctx with its line.
Board read_board(const ContentValue& rows, const ContentValue* legend, const ContentValue* cells,
                 LoadContext& ctx);

}  // namespace eng
