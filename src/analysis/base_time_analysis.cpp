/*
 * Adds up the count and sum of each value column of ANA_B.CSV per surface group, with a running
 * total in group 0, and prints their means and counts.
 */
#include "analysis/base_time_analysis.h"

#include <algorithm>
#include <vector>

#include "analysis/csv_fields.h"
#include "app/format_text.h"

void TBaseTimeAnalysis::AddLine(std::string_view line) {
  ++lines_.seen;
  const std::vector<std::string_view> fields = CsvFields(line);
  if (fields.empty()) return;
  int group = -1;
  // Parsing stops at the first field that is no number, and the whole line is then skipped.
  bool whole = fields.size() >= 3 && ParseField(fields[2], group) && group >= 0 && group < kBaseTimeGroups;
  std::array<double, kBaseTimeColumns> values{};
  // Only the columns a line has are added: a line of five fields adds to columns 0 and 1 alone.
  const int columns = fields.size() > 3 ? std::min<int>(static_cast<int>(fields.size()) - 3, kBaseTimeColumns) : 0;
  for (int c = 0; c < columns && whole; ++c) {
    whole = ParseField(fields[static_cast<std::size_t>(c) + 3], values[At(c)]);
  }
  if (!whole) {
    lines_.Skip();
    return;
  }
  ++lines_.read;
  AddValues(group, values, columns);
  if (group != 0) AddValues(0, values, columns);
}

void TBaseTimeAnalysis::AddValues(int group, const std::array<double, kBaseTimeColumns>& values, int columns) {
  for (int c = 0; c < columns; ++c) {
    // Negative values are left out of both count and sum, so a column's mean covers only values of
    // 0 and above.
    if (values[At(c)] < 0) continue;
    ++count_[At(group)][At(c)];
    sum_[At(group)][At(c)] += values[At(c)];
  }
}

std::string TBaseTimeAnalysis::SummaryBlock() const {
  std::string text;
  for (int g = 0; g < kBaseTimeGroups; ++g) {
    if (Count(g, 0) <= 0) continue;
    AppendFormat(text, "%d", g);
    for (int c = 0; c < kBaseTimeColumns; ++c) {
      // A column with no values prints 0 instead of dividing by zero.
      AppendFormat(text, ", %8f", Sum(g, c) / static_cast<double>(std::max<std::int64_t>(Count(g, c), 1)));
    }
    text += "\n";
  }
  for (int g = 0; g < kBaseTimeGroups; ++g) {
    if (Count(g, 0) <= 0) continue;
    AppendFormat(text, "%d", g);
    for (int c = 0; c < kBaseTimeColumns; ++c) AppendFormat(text, ", %8lld", static_cast<long long>(Count(g, c)));
    text += "\n";
  }
  return text + "*\n";
}
