/*
 * Reads a drawn board into a checked list of cells, in three steps whose order matters. The legend
 * is read first, because the cells made from the rows point at its stacks; the "cells" entries
 * come last, because they attach to cells already made. The Board therefore points into its own
 * legend map and into the caller's "cells" value, which must outlive it. Faults go to ctx.fail,
 * and the code after such a call relies on it not returning.
 */
#include "engine/content_board.h"

#include <charconv>
#include <string>

#include "engine/content_limits.h"
#include "engine/reflect.h"

namespace eng {

namespace {

using Kind = ContentValue::Kind;

std::string cell_name(int x, int z) { return std::to_string(x) + "," + std::to_string(z); }

bool is_empty_cell(char c) { return c == '.' || c == ' '; }

// The template a legend entry copies; empty for an object built from scratch.
std::string template_of(const ContentValue& entry) {
  const ContentValue* t = entry.find("template");
  return t && t->kind == Kind::String ? t->s : std::string();
}

// The first "id" in an object entry, its components or its children.
const ContentValue* first_id(const ContentValue& entry) {
  // Also ends the recursion on malformed list items. The entry's own id is found before those of
  // its components, and those before its children's.
  if (entry.kind != Kind::Object) return nullptr;
  if (const ContentValue* id = entry.find("id")) return id;
  for (const char* list : {"components", "children"})
    if (const ContentValue* items = entry.find(list))
      for (const ContentValue& item : items->items)
        if (const ContentValue* id = first_id(item)) return id;
  return nullptr;
}

// One entry of a legend value, checked and made an object entry.
ContentValue legend_entry(const ContentValue& v, LoadContext& ctx) {
  ContentValue entry;
  if (v.kind == Kind::String) {
    // The copy keeps the string's line, so a later fault in the template name is reported where it
    // was written.
    ContentValue name = v;
    entry.kind = Kind::Object;
    entry.line = v.line;
    entry.members.emplace_back("template", std::move(name));
  } else if (v.kind == Kind::Object) {
    if (const ContentValue* id = first_id(v))
      ctx.fail(id->line,
               "a legend entry is copied to every cell it stands on, so it cannot carry an "
               "\"id\"; give the cell one under \"cells\"");
    if (const ContentValue* pos = v.find("position"))
      ctx.fail(pos->line, "the board places its objects, so a legend entry has no \"position\"");
    // An entry that copies a template may leave out the name; one built from scratch may not.
    if (!v.find("template") && !v.find("name")) ctx.fail(v.line, "object is missing \"name\"");
    entry = v;
  } else {
    fail_type(v, ctx, "a template name, an object or a list of them");
  }
  // Covers both forms of entry, and also legend characters that no row uses, so a wrong template
  // name fails even when nothing on the board needs it.
  if (const ContentValue* t = entry.find("template")) {
    std::string name;
    Codec<std::string>::read(name, *t, ctx);
    if (!ctx.find_template(name)) ctx.fail(t->line, "unknown template '" + name + "'");
  }
  return entry;
}

std::map<char, std::vector<ContentValue>> read_legend(const ContentValue* legend, LoadContext& ctx) {
  std::map<char, std::vector<ContentValue>> out;
  if (!legend) return out;
  if (legend->kind != Kind::Object) fail_type(*legend, ctx, "an object of board characters");
  for (const auto& [key, value] : legend->members) {
    // The size is in bytes, so a character that takes several bytes in UTF-8 is refused too.
    if (key.size() != 1) ctx.fail(value.line, "a legend key is one character, got '" + key + "'");
    if (is_empty_cell(key[0]))
      ctx.fail(value.line, "'" + key + "' is an empty cell and cannot be in the legend");
    std::vector<ContentValue>& stack = out[key[0]];
    if (value.kind != Kind::Array) {
      stack.push_back(legend_entry(value, ctx));
      continue;
    }
    // Refusing an empty list means a stack holds at least one entry, which target_of relies on
    // when it returns index 0.
    if (value.items.empty()) ctx.fail(value.line, "legend entry '" + key + "' lists nothing");
    for (const ContentValue& item : value.items) {
      // Lists go one level deep; legend_entry would reject a nested one as well, but with a
      // message that wrongly offers a list.
      if (item.kind == Kind::Array) fail_type(item, ctx, "a template name or an object");
      stack.push_back(legend_entry(item, ctx));
    }
  }
  return out;
}

void read_rows(const ContentValue& rows, Board& board, LoadContext& ctx) {
  if (rows.kind != Kind::Array) fail_type(rows, ctx, "a list of rows");
  // Checked before the size is narrowed to int below.
  if (rows.items.size() > static_cast<size_t>(kMaxBoardSide))
    ctx.fail(rows.line, "the board has " + std::to_string(rows.items.size()) + " rows, more than " +
                            std::to_string(kMaxBoardSide));
  const int depth = static_cast<int>(rows.items.size());
  for (int r = 0; r < depth; ++r) {
    const ContentValue& row = rows.items[static_cast<size_t>(r)];
    if (row.kind != Kind::String) fail_type(row, ctx, "a row of board characters");
    // The first pass of the loop has already checked that the front row is a string, so later rows
    // can be measured against it.
    const size_t width = rows.items.front().s.size();
    if (width > static_cast<size_t>(kMaxBoardSide))
      ctx.fail(row.line, "board row " + std::to_string(r + 1) + " is " + std::to_string(width) +
                             " characters wide, more than " + std::to_string(kMaxBoardSide));
    if (row.s.size() != width)
      ctx.fail(row.line, "board row " + std::to_string(r + 1) + " is " + std::to_string(row.s.size()) +
                             " characters wide, the first row " + std::to_string(width));
    // World z runs up the screen: with three rows, the first gets z = 2 and the last z = 0.
    const int z = depth - 1 - r;  // the first row is the top of the board
    for (size_t x = 0; x < row.s.size(); ++x) {
      const char c = row.s[x];
      if (is_empty_cell(c)) continue;
      auto it = board.legend.find(c);
      if (it == board.legend.end())
        ctx.fail(row.line, std::string("board character '") + c + "' at " +
                               cell_name(static_cast<int>(x), z) + " is not in the legend");
      // The pointer into the legend stays valid because std::map does not move its elements and
      // the legend is complete by now.
      board.cells.push_back({static_cast<int>(x), z, row.line, &it->second, {}});
    }
  }
}

// "x,z" read into its two numbers.
bool parse_cell_key(const std::string& key, int& x, int& z) {
  const size_t comma = key.find(',');
  if (comma == std::string::npos) return false;
  const char* end = key.data() + key.size();
  // from_chars skips no spaces, and both numbers must end exactly where expected, so "1, 2" and
  // "1,2,3" are refused. A minus sign is accepted here and caught by the bounds check in
  // read_cells.
  auto rx = std::from_chars(key.data(), key.data() + comma, x);
  auto rz = std::from_chars(key.data() + comma + 1, end, z);
  return rx.ec == std::errc() && rx.ptr == key.data() + comma && rz.ec == std::errc() && rz.ptr == end;
}

// The index in the cell's stack of the copy `extra` applies to.
size_t target_of(const ContentValue& extra, const Board::Cell& cell, const std::string& where,
                 LoadContext& ctx) {
  const std::vector<ContentValue>& stack = *cell.stack;
  // Each copy in the stack takes at most one extra entry; this looks for one given earlier.
  auto taken = [&](size_t i) {
    for (const auto& [index, entry] : cell.extras)
      if (index == i) return true;
    return false;
  };
  const std::string wanted = template_of(extra);
  if (wanted.empty()) {
    // Without a template name the entry is clear only when the cell holds a single object.
    if (stack.size() != 1)
      ctx.fail(extra.line, "cell " + where + " holds " + std::to_string(stack.size()) +
                               " objects: name the one meant with \"template\"");
    if (taken(0)) ctx.fail(extra.line, "cell " + where + " has its one object given twice");
    return 0;
  }
  // Copies of the same template are handed out from the bottom up. With two crates in the stack,
  // the first crate entry gets index 0, the second index 1, and a third fails below. Stack entries
  // without a template yield an empty name and cannot match.
  for (size_t i = 0; i < stack.size(); ++i)
    if (template_of(stack[i]) == wanted && !taken(i)) return i;
  ctx.fail(extra.line, "cell " + where + " holds no further copy of '" + wanted + "'");
}

void read_cells(const ContentValue* cells, Board& board, int width, int depth, LoadContext& ctx) {
  if (!cells) return;
  if (cells->kind != Kind::Object) fail_type(*cells, ctx, "an object of \"x,z\" cells");
  for (const auto& [key, value] : cells->members) {
    int x = 0;
    int z = 0;
    if (!parse_cell_key(key, x, z)) ctx.fail(value.line, "a cell is written \"x,z\", got '" + key + "'");
    // Rebuilt from the numbers, so a key such as "01,2" is reported as "1,2". Both spellings reach
    // the same cell, where target_of still stops one copy from being given twice.
    const std::string where = cell_name(x, z);
    if (x < 0 || z < 0 || x >= width || z >= depth)
      ctx.fail(value.line, "cell " + where + " is off the board (" + std::to_string(width) + " by " +
                               std::to_string(depth) + ")");
    Board::Cell* cell = nullptr;
    // At most one cell can match, since read_rows makes one per drawn character.
    for (Board::Cell& c : board.cells)
      if (c.x == x && c.z == z) cell = &c;
    if (!cell)
      ctx.fail(value.line, "cell " + where + " is empty on the board; put the object under \"objects\"");
    // A single entry is treated as a list of one. Pointers are gathered, not copies, because the
    // cell's extras keep pointing at the original values.
    std::vector<const ContentValue*> entries;
    if (value.kind != Kind::Array) entries.push_back(&value);
    for (const ContentValue& item : value.items) entries.push_back(&item);
    for (const ContentValue* entry : entries) {
      const ContentValue& extra = *entry;
      if (extra.kind != Kind::Object) fail_type(extra, ctx, "an object entry");
      if (const ContentValue* pos = extra.find("position"))
        ctx.fail(pos->line, "the board places its objects, so a cell entry has no \"position\"");
      const size_t index = target_of(extra, *cell, where, ctx);
      // Must be recorded before the next entry is handled, as target_of looks here to see which
      // copies are taken.
      cell->extras.emplace_back(index, &extra);
    }
  }
}

}  // namespace

Board read_board(const ContentValue& rows, const ContentValue* legend, const ContentValue* cells,
                 LoadContext& ctx) {
  Board board;
  board.legend = read_legend(legend, ctx);
  read_rows(rows, board, ctx);
  const int depth = static_cast<int>(rows.items.size());
  // read_rows has made sure that all rows share the first one's width. An empty board has width 0,
  // so any "cells" key is reported as off the board.
  const int width = depth == 0 ? 0 : static_cast<int>(rows.items.front().s.size());
  read_cells(cells, board, width, depth, ctx);
  // Returning moves or elides the Board, which keeps the legend's elements in place; a copy's
  // cells would still point into the source's legend.
  return board;
}

}  // namespace eng
