/*
 * Finds a breeding horse by reading the whole HN file for number / 10000 and scanning its
 * fixed-length records in order for the first whose breeding number matches.
 */
#include "database/breeding_horse.h"

#include "app/fixed_field.h"
#include "app/record_file.h"
#include "database/database_files.h"
#include "database/jv_records.h"

TResultInfo LookUpBreedingHorse(std::int64_t number) {
  if (number <= 0) return TResultInfo();
  std::string data;
  if (ReadRecordFile(NumberedFilePath("HN", static_cast<int>(number / 10000)), jv::hn::kLength, data, false) != TRecordFileResult::kOk) {
    return TResultInfo();
  }
  // A trailing partial record is never read, because the loop stops once a full record no longer
  // fits.
  for (std::size_t at = 0; at + jv::hn::kLength <= data.size(); at += jv::hn::kLength) {
    const char* record = data.data() + at;
    if (ParseFixedFieldWide(record + jv::hn::kBreedingNo.offset, jv::hn::kBreedingNo.length) == number) {
      return TResultInfo::FromHn(record);
    }
  }
  return TResultInfo();
}
