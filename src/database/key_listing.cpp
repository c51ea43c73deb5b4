/*
 * Collects the keys of the race-list tree from fixed-length record files in subfolders of the data
 * folder. DataFiles gives a folder's matching files as full paths, and FromRecords reads each one
 * and hands every whole record to a callback, skipping any file ReadRecordFile does not accept.
 * ListKeys picks the folder, the record length and the key rule by the tens digit of the kind. It
 * gathers the keys in a std::set, which sorts them and drops repeats before they are copied into
 * the returned vector.
 */
#include "database/key_listing.h"

#include <algorithm>
#include <functional>
#include <set>

#include "app/file_io.h"
#include "app/fixed_field.h"
#include "app/program_folder.h"
#include "app/record_file.h"
#include "database/jv_records.h"

std::vector<std::string> DataFiles(const std::string& folder, const std::string& suffix) {
  const std::string path = DataFolder() + folder + "/";
  std::vector<std::string> files = FolderEntries(path, suffix);
  for (std::string& name : files) name.insert(0, path);
  return files;
}

namespace {

void FromRecords(const std::string& folder, const std::string& suffix, std::size_t length,
                 const std::function<void(const char*)>& each) {
  for (const std::string& path : DataFiles(folder, suffix)) {
    std::string data;
    if (ReadRecordFile(path, length, data) != TRecordFileResult::kOk) continue;
    // The bound at + length <= size stops before any tail shorter than one record, e.g. 250 bytes
    // of 100-byte records give two calls.
    for (std::size_t at = 0; at + length <= data.size(); at += length) each(data.data() + at);
  }
}

}  // namespace

std::vector<TKeyInfo> ListKeys(int kind, int filter) {
  std::set<TKeyInfo> keys;
  switch (kind / 10) {
    case 1:
      FromRecords("TK", ".DAT", jv::tk::kLength, [&](const char* record) {
        TKeyInfo key;
        key.SetRaceKey(record + jv::kRaceKey.offset, kind);
        keys.insert(key);
      });
      break;
    case 2:
      FromRecords("RA", ".IDX", jv::race_index::kLength, [&](const char* record) {
        TKeyInfo key;
        key.SetRaceKey(record, kind);
        // Venues 11 to 29 pass neither filter, and any other filter value admits nothing.
        bool admitted = filter == kJraRaces ? key.Venue < 11 : filter == kOtherRaces ? key.Venue > 29 : false;
        if (admitted) keys.insert(key);
      });
      break;
    case 3:
      FromRecords("RA", ".IDX", jv::race_index::kLength, [&](const char* record) {
        TKeyInfo key;
        key.SetRaceKey(record, 23);
        if (key.Venue > 10) key.Kind = 24;
        keys.insert(key);
      });
      break;
    case 4:
      FromRecords("YS", ".DAT", jv::ys::kLength, [&](const char* record) {
        if (ParseFixedField(record + jv::ys::kSpecialNo.offset, jv::ys::kSpecialNo.length) <= 0) return;
        TKeyInfo key;
        key.SetDayKey(record + jv::kDayKey.offset, kind);
        keys.insert(key);
      });
      break;
    default:
      break;
  }
  return std::vector<TKeyInfo>(keys.begin(), keys.end());
}
