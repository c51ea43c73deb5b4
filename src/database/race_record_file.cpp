/*
 * Indexes a file of fixed-length race-keyed records: Open reads only the race key of each row into
 * a map from race to row numbers, and Records later reads just those rows in full.
 */
#include "database/race_record_file.h"

#include "database/jv_records.h"

TRecordFileResult TRaceRecordFile::Open(const std::string& path, std::size_t recordLength) {
  rows_.clear();
  length_ = recordLength;
  const TRecordFileResult opened = file_.Open(path, recordLength, true);
  if (opened != TRecordFileResult::kOk) return opened;
  char key[jv::race_key::kLength];
  for (std::int64_t row = 0; row < file_.Count(); ++row) {
    // A key that cannot be read stops the scan; the rows indexed so far are kept and Open still
    // returns kOk.
    if (!file_.ReadPart(row, jv::kRaceKey.offset, sizeof key, key)) break;
    TRaceID race;
    race.SetRaceKey(key);
    rows_[race].push_back(row);
  }
  return TRecordFileResult::kOk;
}

std::vector<std::string> TRaceRecordFile::Records(const TRaceID& race) const {
  std::vector<std::string> records;
  auto it = rows_.find(race);
  if (it == rows_.end()) return records;
  for (std::int64_t row : it->second) {
    std::string record(length_, ' ');
    if (file_.Read(row, record.data())) records.push_back(std::move(record));
  }
  return records;
}
