#include "database/meeting_files.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "app/front_end.h"
#include "app/record_file.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/race_codes.h"
#include "database/record_fields.h"
#include "database/result_info.h"

namespace {

// Hands every record of a file to `each` with its row, reading the file in
// chunks through one buffer for every meeting (a fresh one each time costs
// more than the reading). Stops where the file can no longer be read.
template <typename Each>
void EachRecord(const TRecordFileHandle& file, std::size_t length, Each each) {
  constexpr std::int64_t kChunk = 128;
  static std::vector<char> buffer;
  if (buffer.size() < static_cast<std::size_t>(kChunk) * length) buffer.resize(static_cast<std::size_t>(kChunk) * length);
  for (std::int64_t first = 0; first < file.Count(); first += kChunk) {
    const std::int64_t count = std::min(kChunk, file.Count() - first);
    if (!file.ReadRows(first, count, buffer.data())) return;
    for (std::int64_t r = 0; r < count; ++r) each(first + r, buffer.data() + static_cast<std::size_t>(r) * length);
  }
}

// The rows of a file handed to the races with their key: both are sorted by
// race key, so the search resumes at the race matched last (and goes round
// once for a record out of order).
void Attach(const std::vector<std::string>& keys, const TRecordFileHandle& file, std::size_t length,
            std::vector<std::vector<std::int64_t>>& rows) {
  if (keys.empty()) return;
  std::size_t last = 0;
  EachRecord(file, length, [&](std::int64_t row, const char* record) {
    std::size_t i = last;
    for (std::size_t tried = 0; tried < keys.size(); ++tried, i = (i + 1) % keys.size()) {
      if (HasRaceKey(record, keys[i])) {
        rows[i].push_back(row);
        last = i;
        break;
      }
    }
  });
}

// The records of `rows` read from `file`, in order; a row that can no
// longer be read is left out. One read when the rows lie close together.
std::vector<std::string> ReadRecords(const TRecordFileHandle& file, std::size_t length,
                                     const std::vector<std::int64_t>& rows) {
  std::vector<std::string> records;
  if (rows.empty()) return records;
  const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
  const std::int64_t span = *high - *low + 1;
  if (span <= 2 * static_cast<std::int64_t>(rows.size()) + 8) {
    std::string block(static_cast<std::size_t>(span) * length, ' ');
    if (file.ReadRows(*low, span, block.data())) {
      for (std::int64_t row : rows) records.push_back(block.substr(static_cast<std::size_t>(row - *low) * length, length));
      return records;
    }
  }
  for (std::int64_t row : rows) {
    std::string record(length, ' ');
    if (file.Read(row, record.data())) records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

TMeetingFiles::TMeetingFiles(const TRaceID& race) {
  if (ra_.Open(MeetingFilePath("RA", race), jv::ra::kLength, true) != TRecordFileResult::kOk) return;
  std::vector<TRaceID> fileIds;
  std::vector<int> fileTracks;
  EachRecord(ra_, jv::ra::kLength, [&](std::int64_t, const char* record) {
    fileIds.emplace_back();
    fileIds.back().SetRaceKey(record + jv::kRaceKey.offset);
    fileTracks.push_back(DecodeTrack(record + jv::ra::kTrack.offset));
  });
  const std::size_t count = fileIds.size();
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return fileIds[a] < fileIds[b]; });
  std::vector<std::string> keys;
  keys.reserve(count);
  for (std::size_t k : order) {
    ids_.push_back(fileIds[k]);
    tracks_.push_back(fileTracks[k]);
    raRows_.push_back(static_cast<std::int64_t>(k));
    keys.push_back(fileIds[k].RaceKey());
  }
  runners_.resize(count);
  payouts_.resize(count);
  races_.resize(count);
  built_.assign(count, false);
  // A runner file that is missing or cannot be read leaves the races
  // without runners, silently; one of a broken length is reported.
  if (se_.Open(MeetingFilePath("SE", race), jv::se::kLength) == TRecordFileResult::kOk) {
    Attach(keys, se_, jv::se::kLength, runners_);
  }
  if (hr_.Open(MeetingFilePath("HR", race), jv::hr::kLength, true) == TRecordFileResult::kOk) {
    Attach(keys, hr_, jv::hr::kLength, payouts_);
  }
  LetGoWhenComplete();
}

std::size_t TMeetingFiles::Find(const TRaceID& race) const {
  auto found = std::lower_bound(ids_.begin(), ids_.end(), race);
  if (found == ids_.end() || !(*found == race)) return ids_.size();
  return static_cast<std::size_t>(found - ids_.begin());
}

void TMeetingFiles::BuildRace(std::size_t i) {
  std::string raRecord(jv::ra::kLength, ' ');
  if (!ra_.Read(raRows_[i], raRecord.data())) {
    // The race file was cut short in place since it was opened: no race.
    races_[i] = TResult();
    built_[i] = true;
    ++builtCount_;
    return;
  }
  TResult race = TResult::FromRa(raRecord.data());
  for (const std::string& record : ReadRecords(se_, jv::se::kLength, runners_[i])) {
    race.AddRunner(TResultInfo::FromSe(record.data()));
    FrontEnd().ProcessPending();
  }
  race.Complete();
  race.IndexRunners();  // while the runners are at hand
  for (const std::string& record : ReadRecords(hr_, jv::hr::kLength, payouts_[i])) {
    race.AddPayouts(record.data());
    FrontEnd().ProcessPending();
  }
  races_[i] = std::move(race);
  built_[i] = true;
  ++builtCount_;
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
    FrontEnd().ProcessPending();
  }
  LetGoWhenComplete();
  return built;
}

std::vector<std::size_t> TMeetingFiles::BuildAll() {
  std::vector<std::size_t> built;
  for (std::size_t k = 0; k < races_.size(); ++k) {
    if (built_[k]) continue;
    BuildRace(k);
    built.push_back(k);
    FrontEnd().ProcessPending();
  }
  LetGoWhenComplete();
  return built;
}

void TMeetingFiles::LetGoWhenComplete() {
  if (!Complete()) return;
  // Every race is built: the records are no longer needed.
  ra_ = TRecordFileHandle();
  se_ = TRecordFileHandle();
  hr_ = TRecordFileHandle();
  std::vector<std::vector<std::int64_t>>().swap(runners_);
  std::vector<std::vector<std::int64_t>>().swap(payouts_);
}
