#pragma once
// A language table is a plain text: one entry per line, "ID;text". Only the
// line feed separates lines (a carriage return stays in the line), and a
// further ";" ends the text. These helpers split a table and look texts up.

#include <string>
#include <vector>

namespace grimstep {

// The lines of a table, split at every line feed and at nothing else.
std::vector<std::string> split_table_lines(const std::string& table);

// The text of `ID` in the lines: the second ";"-field of the first line whose
// first field is exactly `ID`. A missing ID, a line without ";" or an empty
// text all give "$" + ID, so the ID itself shows on screen.
std::string find_in_table(const std::vector<std::string>& lines, const std::string& ID);

// What a lookup gives for an ID without text.
std::string missing_text(const std::string& ID);

// The most bytes a table may hold.
inline constexpr size_t kMaxTableBytes = 1 << 20;

// Throws eng::ContentError naming `file` and the line when the table is not
// one a player can read: empty, too big, not UTF-8, with control characters
// (a carriage return included) or a line that is not "ID;text" with an ID.
// Empty lines are allowed.
void check_table(const std::string& table, const std::string& file);

}  // namespace grimstep
