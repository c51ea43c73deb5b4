// The totals of the maintenance run's diagnostic file ANA_B.CSV (one line
// per race: year, race code, surface class, then values), and the summary
// block that the analysis window appends to ANA_2.TXT.
//
// Per group (the surface class, 0 to 3) and value column (0 to 8, the
// fourth field of a line and on): the count and the sum of the values that
// are 0 or above. Group 0 is the overall total: every line counts there
// once, whatever its group (a line of group 0 is not counted twice).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/csv_fields.h"

inline constexpr int kBaseTimeGroups = 4;
inline constexpr int kBaseTimeColumns = 9;

class TBaseTimeAnalysis {
 public:
  // Adds one line of ANA_B.CSV (its line end may be left on). An empty line
  // is passed over; a line whose group is not 0-3 or one of whose fields is
  // no number counts nothing and is counted as skipped.
  void AddLine(std::string_view line);

  std::int64_t Count(int group, int column) const { return count_[At(group)][At(column)]; }
  double Sum(int group, int column) const { return sum_[At(group)][At(column)]; }
  const TLineTally& Lines() const { return lines_; }

  // The block appended to ANA_2.TXT (lines ending "\n"): for each group with
  // a count in column 0, "%d" the group and nine ", %8f" means (sum ÷
  // count, the count taken as at least 1); then for the same groups "%d"
  // and nine ", %8d" counts; then the line "*".
  std::string SummaryBlock() const;

 private:
  static std::size_t At(int i) { return static_cast<std::size_t>(i); }
  void AddValues(int group, const std::array<double, kBaseTimeColumns>& values, int columns);

  std::array<std::array<std::int64_t, kBaseTimeColumns>, kBaseTimeGroups> count_{};
  std::array<std::array<double, kBaseTimeColumns>, kBaseTimeGroups> sum_{};
  TLineTally lines_;
};
