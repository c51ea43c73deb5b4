#include "database/horse_reader.h"

#include <string>
#include <string_view>

#include "app/fixed_field.h"
#include "app/record_file.h"
#include "app/record_file_handle.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/race_cache.h"

namespace {

// The master record of `row` in a birth year's master file, built with
// `build`; a horse holding only its number when the file is missing,
// reported for its length, too short, or its record belongs to another
// horse.
template <typename Build>
THorse ReadMaster(const TRecordFileHandle* file, int row, int length, jv::TField idField, int horseID, Build build) {
  std::string record(static_cast<std::size_t>(length), ' ');
  if (file == nullptr || !file->Read(row, record.data()) ||
      ParseFixedField(record.data() + idField.offset, idField.length) != horseID) {
    return THorse::FromHorseID(horseID);
  }
  return build(record.data());
}

}  // namespace

std::vector<THorseInfo55> ReadPastRuns(int horseID, int runsRow) {
  namespace runs = jv::runs_index;
  std::vector<THorseInfo55> result;
  if (horseID <= 0) return result;
  // The index is kept by the race cache; without one it is read here.
  std::string own;
  const std::string* index = nullptr;
  if (_CacheList != nullptr) {
    index = _CacheList->RunsIndex(horseID / 1000000);
  } else if (ReadRecordFile(NumberedFilePath("SE", horseID / 1000000, ".IDX"), runs::kLength, own, false, false) ==
             TRecordFileResult::kOk) {
    index = &own;
  }
  if (index == nullptr) return result;
  if (runsRow < 0) runsRow = 0;
  const std::size_t start = static_cast<std::size_t>(runsRow) * runs::kLength;
  // The horse's rows follow one another: counted first, so that the runs
  // are made in place once.
  std::size_t count = 0;
  for (std::size_t at = start; at + runs::kLength <= index->size(); at += runs::kLength) {
    const int id = ParseFixedField(index->data() + at + runs::kHorseID.offset, runs::kHorseID.length);
    if (id > horseID) break;
    if (id == horseID) ++count;
  }
  result.reserve(count);
  for (std::size_t at = start; at + runs::kLength <= index->size(); at += runs::kLength) {
    const char* row = index->data() + at;
    const int id = ParseFixedField(row + runs::kHorseID.offset, runs::kHorseID.length);
    if (id > horseID) break;
    if (id < horseID) continue;
    TRaceID race;
    race.SetRaceKey(std::string_view(row + runs::kRaceKey.offset, runs::kRaceKey.length));
    result.emplace_back(race, horseID);
  }
  return result;
}

THorse ReadHorse(int horseID, bool withMaster) {
  if (horseID <= 0 || _CacheList == nullptr) return THorse();
  const int year = horseID / 1000000;
  THorse horse;
  std::pair<int, int> rows = _CacheList->HorseIndex(horseID);
  if (rows.first >= 0) {
    horse = withMaster ? ReadMaster(_CacheList->HorseMaster(year), rows.first, jv::um::kLength, jv::um::kHorseID,
                                    horseID, THorse::FromUm)
                       : THorse::FromHorseID(horseID);
  } else {
    rows = _CacheList->FoalIndex(horseID);
    if (rows.first < 0) return THorse();
    horse = withMaster ? ReadMaster(_CacheList->FoalMaster(year), rows.first, jv::sk::kLength, jv::sk::kHorseID,
                                    horseID, THorse::FromSk)
                       : THorse::FromHorseID(horseID);
  }
  horse.MutablePastRuns() = ReadPastRuns(horseID, rows.second);
  return horse;
}

std::vector<THorse> RunnersAsHorses(const TResult& race, bool withMaster, bool allRuns) {
  // A copy: the race may be the cache's shared result, which the past runs'
  // races replace while the horses are read.
  const TResult own = race;
  std::vector<THorse> horses;
  horses.reserve(own.Runners().size());
  for (const TResultInfo& runner : own.Runners()) {
    THorse horse = ReadHorse(runner.HorseID(), withMaster);
    static_cast<TResult&>(horse) = own;
    static_cast<TResultInfo&>(horse) = runner;
    horse.PreparePastRuns(allRuns ? kAllRuns : own.DateNumber());
    horses.push_back(std::move(horse));
  }
  return horses;
}
