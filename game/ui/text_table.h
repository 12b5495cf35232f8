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

}  // namespace grimstep
