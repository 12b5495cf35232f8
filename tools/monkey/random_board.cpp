/*
 * Draws a board of characters and wraps it in a level's JSON, whose legend ties each character to
 * a template name. Every draw comes from the caller's generator, so equal generator states give
 * equal boards.
 */
#include "tools/monkey/random_board.h"

#include <iterator>
#include <string_view>
#include <vector>

#include "tools/board_templates.h"

namespace monkey {

namespace {

using board_templates::kAll;
using board_templates::Template;

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::string random_board_level(eng::Random& random, const std::string& name) {
  // The upper bound is left out, as the indexing of kAll below relies on, so widths run from 4 to
  // 16.
  const int width = random.range(4, 17);
  const int height = random.range(4, 13);
  // Mostly empty floor, so that the hero can move at all.
  const int fill_percent = random.range(5, 45);
  std::vector<std::string> rows(height, std::string(width, '.'));
  for (int z = 0; z < height; ++z)
    for (int x = 0; x < width; ++x) {
      if (x == 0 || z == 0 || x == width - 1 || z == height - 1)
        rows[z][x] = '#';
      else if (random.range(0, 100) < fill_percent)
        rows[z][x] = kAll[random.range(0, static_cast<int>(std::size(kAll)))].character;
    }
  // Placed last, replacing whatever was drawn there; on a 4 by 4 board both indices are 1 or 2,
  // inside the walls.
  rows[random.range(1, height - 1)][random.range(1, width - 1)] = 'H';

  std::string legend = "\"H\": \"hero\"";
  for (const Template& t : kAll) legend += ", " + quoted({&t.character, 1}) + ": " + quoted(t.name);
  std::string board;
  for (const std::string& row : rows) board += (board.empty() ? "" : ",\n    ") + quoted(row);
  return "{\n  \"format\": 1,\n  \"objects\": [{ \"name\": " + quoted(name) +
         ", \"id\": \"root\", \"components\": [{ \"type\": \"level\" }] }],\n"
         "  \"board_parent\": \"root\",\n  \"legend\": { " +
         legend + " },\n  \"board\": [\n    " + board + "\n  ]\n}\n";
}

}  // namespace monkey
