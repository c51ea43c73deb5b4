#include "cli/table_text.h"

#include <algorithm>

#include "cli/cli_text.h"

namespace {

// A cell as one field of one line: control characters (tabs, line ends,
// escapes that a record may carry) become blanks. In Shift-JIS they are
// never the second byte of a character.
std::string Cell(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

}  // namespace

std::string TableText(const std::vector<std::vector<std::string>>& table, bool tsv) {
  std::vector<std::vector<std::string>> rows;
  for (const std::vector<std::string>& row : table) {
    rows.emplace_back();
    for (const std::string& cell : row) rows.back().push_back(Cell(cell));
  }
  std::vector<std::size_t> widths;
  for (const std::vector<std::string>& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], static_cast<std::size_t>(DisplayWidth(row[c])));
    }
  }
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (tsv) {
        if (c > 0) line += '\t';
        line += row[c];
      } else {
        if (c > 0) line += "  ";
        line += row[c] + std::string(widths[c] - static_cast<std::size_t>(DisplayWidth(row[c])), ' ');
      }
    }
    if (!tsv) line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}
