#include "database/meeting_files.h"

#include <algorithm>
#include <numeric>

#include "app/front_end.h"
#include "app/record_file.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/race_codes.h"
#include "database/record_fields.h"
#include "database/result_info.h"

namespace {

// The records of a file handed to the races with their key, as offsets:
// both are sorted by race key, so the search resumes at the race matched
// last (and goes round once for a record out of order).
void Attach(const std::vector<std::string>& keys, const std::string& data, std::size_t length,
            std::vector<std::vector<std::size_t>>& records) {
  if (keys.empty()) return;
  std::size_t last = 0;
  for (std::size_t at = 0; at + length <= data.size(); at += length) {
    const char* record = data.data() + at;
    std::size_t i = last;
    for (std::size_t tried = 0; tried < keys.size(); ++tried, i = (i + 1) % keys.size()) {
      if (HasRaceKey(record, keys[i])) {
        records[i].push_back(at);
        last = i;
        break;
      }
    }
  }
}

}  // namespace

TMeetingFiles::TMeetingFiles(const TRaceID& race) {
  if (ReadRecordFile(MeetingFilePath("RA", race), jv::ra::kLength, ra_, false) != TRecordFileResult::kOk) return;
  const std::size_t count = RecordCount(ra_, jv::ra::kLength);
  std::vector<TRaceID> fileIds(count);
  for (std::size_t k = 0; k < count; ++k) fileIds[k].SetRaceKey(ra_.data() + k * jv::ra::kLength + jv::kRaceKey.offset);
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return fileIds[a] < fileIds[b]; });
  std::vector<std::string> keys;
  keys.reserve(count);
  for (std::size_t k : order) {
    const char* record = ra_.data() + k * jv::ra::kLength;
    ids_.push_back(fileIds[k]);
    tracks_.push_back(DecodeTrack(record + jv::ra::kTrack.offset));
    raOffsets_.push_back(k * jv::ra::kLength);
    keys.push_back(fileIds[k].RaceKey());
  }
  runners_.resize(count);
  payouts_.resize(count);
  races_.resize(count);
  built_.assign(count, false);
  // A runner file that is missing or cannot be read leaves the races
  // without runners, silently; one of a broken length is reported.
  if (ReadRecordFile(MeetingFilePath("SE", race), jv::se::kLength, se_, false, false) == TRecordFileResult::kOk) {
    Attach(keys, se_, jv::se::kLength, runners_);
  }
  if (ReadRecordFile(MeetingFilePath("HR", race), jv::hr::kLength, hr_, false) == TRecordFileResult::kOk) {
    Attach(keys, hr_, jv::hr::kLength, payouts_);
  }
}

std::size_t TMeetingFiles::Find(const TRaceID& race) const {
  auto found = std::lower_bound(ids_.begin(), ids_.end(), race);
  if (found == ids_.end() || !(*found == race)) return ids_.size();
  return static_cast<std::size_t>(found - ids_.begin());
}

void TMeetingFiles::BuildRace(std::size_t i) {
  TResult race = TResult::FromRa(ra_.data() + raOffsets_[i]);
  for (std::size_t at : runners_[i]) race.AddRunner(TResultInfo::FromSe(se_.data() + at));
  race.Complete();
  for (std::size_t at : payouts_[i]) race.AddPayouts(hr_.data() + at);
  races_[i] = std::move(race);
  built_[i] = true;
}

std::vector<std::size_t> TMeetingFiles::BuildDay(std::size_t i) {
  const int date = ids_[i].DateNumber();
  std::size_t first = i, last = i + 1;
  while (first > 0 && ids_[first - 1].DateNumber() == date) --first;
  while (last < ids_.size() && ids_[last].DateNumber() == date) ++last;
  std::vector<std::size_t> built;
  for (std::size_t k = first; k < last; ++k) {
    if (built_[k]) continue;
    BuildRace(k);
    built.push_back(k);
    ++builtCount_;
    FrontEnd().ProcessPending();
  }
  if (builtCount_ == races_.size()) {
    // Every race is built: the records are no longer needed.
    std::string().swap(ra_);
    std::string().swap(se_);
    std::string().swap(hr_);
    std::vector<std::vector<std::size_t>>().swap(runners_);
    std::vector<std::vector<std::size_t>>().swap(payouts_);
  }
  return built;
}
