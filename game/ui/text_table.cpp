/*
 * Splits, searches and validates language tables held as plain strings. Both check_table and a
 * caller of find_in_table work on lines cut at line feeds only, so a reported line number matches
 * the file. Validation stops at the first fault with an exception, while a lookup never fails: it
 * falls back to the ID with "$" in front.
 */
#include "game/ui/text_table.h"

#include "engine/content_value.h"

namespace grimstep {

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when none starts there.
size_t utf8_length(const std::string& s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so "ü" (0xC3 0xBC)
  // takes 2 bytes. A continuation byte such as 0xBC matches no case and gives 0.
  const size_t n = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xE  ? 3
                   : (lead >> 3) == 0x1E ? 4
                                         : 0;
  // A sequence cut off by the end of the string is refused here, before the loop could read past
  // it.
  if (n == 0 || at + n > s.size()) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  return n;
}

// What is wrong with one line of a table; empty when nothing is.
std::string line_fault(const std::string& line) {
  for (size_t i = 0; i < line.size();) {
    const size_t n = utf8_length(line, i);
    if (n == 0) return "the text is not UTF-8";
    const unsigned char c = static_cast<unsigned char>(line[i]);
    // Control characters are single bytes, so longer sequences skip this test; a tab is allowed.
    if (n == 1 && (c < 0x20 || c == 0x7F) && c != '\t')
      return c == '\r' ? "a carriage return is in the line (save the table with line feeds only)"
                       : "a control character " + std::to_string(c) + " is in the line";
    i += n;
  }
  if (line.empty()) return "";
  const size_t semicolon = line.find(';');
  if (semicolon == std::string::npos) return "a line is \"ID;text\", and this one has no ';'";
  if (semicolon == 0) return "a line is \"ID;text\", and this one has no ID";
  return "";
}

}  // namespace

std::vector<std::string> split_table_lines(const std::string& table) {
  std::vector<std::string> lines;
  size_t begin = 0;
  for (size_t end = table.find('\n'); end != std::string::npos; end = table.find('\n', begin)) {
    lines.push_back(table.substr(begin, end - begin));
    begin = end + 1;
  }
  // The rest after the last line feed is kept even when empty: "a\n" gives "a" and "", and an
  // empty table gives one empty line.
  lines.push_back(table.substr(begin));
  return lines;
}

std::string missing_text(const std::string& ID) { return "$" + ID; }

std::string find_in_table(const std::vector<std::string>& lines, const std::string& ID) {
  for (const std::string& line : lines) {
    const size_t id_end = line.find(';');
    // With no ";" the whole line is compared as the ID, since substr then runs to the end.
    if (line.substr(0, id_end) != ID) continue;
    if (id_end == std::string::npos) return missing_text(ID);
    const size_t text_end = line.find(';', id_end + 1);
    // For "ID;text;note" the separators are at 2 and 7, so the length is 7 - 2 - 1 = 4.
    const size_t length = text_end == std::string::npos ? std::string::npos : text_end - id_end - 1;
    const std::string text = line.substr(id_end + 1, length);
    return text.empty() ? missing_text(ID) : text;
  }
  return missing_text(ID);
}

void check_table(const std::string& table, const std::string& file) {
  if (table.size() > kMaxTableBytes)
    throw eng::ContentError(file, 0,
                            "a language table of " + std::to_string(table.size()) +
                                " bytes is longer than " + std::to_string(kMaxTableBytes));
  const std::vector<std::string> lines = split_table_lines(table);
  bool any_entry = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Line numbers count from 1; faults of the table as a whole use 0.
    if (const std::string fault = line_fault(lines[i]); !fault.empty())
      throw eng::ContentError(file, static_cast<int>(i + 1), fault);
    any_entry = any_entry || !lines[i].empty();
  }
  if (!any_entry) throw eng::ContentError(file, 0, "the language table is empty");
}

}  // namespace grimstep
