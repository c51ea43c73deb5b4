// A file of race-keyed records (the race key at byte 11) kept open, with
// the rows of each race: a race's records are read when it is asked for,
// not the whole file when the first race is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/record_file.h"
#include "app/record_file_handle.h"
#include "database/race_id.h"

class TRaceRecordFile {
 public:
  // Opens the file and reads the race key of every record. A missing file
  // gives kMissing silently; one that cannot be read or whose length is
  // not a whole number of records is reported and gives kProblem.
  TRecordFileResult Open(const std::string& path, std::size_t recordLength);

  // The records of a race, in file order (none when the file is not open;
  // a record that can no longer be read is left out).
  std::vector<std::string> Records(const TRaceID& race) const;

 private:
  TRecordFileHandle file_;
  std::size_t length_ = 0;
  std::map<TRaceID, std::vector<std::int64_t>> rows_;
};
