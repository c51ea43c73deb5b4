// The fields of a line of the analysis files (ANA.CSV, ANA_B.CSV): comma
// separated numbers, each possibly with blanks around it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The lines of a file: seen, read, skipped, and the number (from 1) of
// the first skipped (0 when none). Empty lines are seen and neither read
// nor skipped.
struct TLineTally {
  std::int64_t seen = 0;
  std::int64_t read = 0;
  std::int64_t skipped = 0;
  std::int64_t firstSkipped = 0;

  void Skip() {
    ++skipped;
    if (firstSkipped == 0) firstSkipped = seen;
  }
};

// The fields of a line, its line end and outer blanks left off; none for a
// line of blanks.
std::vector<std::string_view> CsvFields(std::string_view line);

// A field as a whole integer, or as a finite number; false (the value
// undefined) when the field is anything else.
bool ParseField(std::string_view field, int& value);
bool ParseField(std::string_view field, double& value);
