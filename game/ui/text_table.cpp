#include "game/ui/text_table.h"

namespace grimstep {

std::vector<std::string> split_table_lines(const std::string& table) {
  std::vector<std::string> lines;
  size_t begin = 0;
  for (size_t end = table.find('\n'); end != std::string::npos; end = table.find('\n', begin)) {
    lines.push_back(table.substr(begin, end - begin));
    begin = end + 1;
  }
  lines.push_back(table.substr(begin));
  return lines;
}

std::string missing_text(const std::string& ID) { return "$" + ID; }

std::string find_in_table(const std::vector<std::string>& lines, const std::string& ID) {
  for (const std::string& line : lines) {
    const size_t id_end = line.find(';');
    if (line.substr(0, id_end) != ID) continue;
    if (id_end == std::string::npos) return missing_text(ID);
    const size_t text_end = line.find(';', id_end + 1);
    const size_t length = text_end == std::string::npos ? std::string::npos : text_end - id_end - 1;
    const std::string text = line.substr(id_end + 1, length);
    return text.empty() ? missing_text(ID) : text;
  }
  return missing_text(ID);
}

}  // namespace grimstep
