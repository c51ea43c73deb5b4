#include "database/race_cache.h"

#include <algorithm>
#include <memory>
#include <string>

#include "analysis/baba_list.h"
#include "app/fixed_field.h"
#include "app/record_file.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/race_codes.h"
#include "database/meeting_files.h"
#include "database/record_fields.h"

TCacheList* _CacheList = nullptr;

namespace {

// The runner with a horse number whose own data kind is 2 (a race card
// entry, not yet a result); null when there is none. A blank number (an
// unused weight block) names no runner.
TResultInfo* CardRunner(TResult& race, int horseNo) {
  if (horseNo <= 0) return nullptr;
  for (TResultInfo& runner : race.MutableRunners()) {
    if (runner.HorseNo() == horseNo) return runner.DataKind() == 2 ? &runner : nullptr;
  }
  return nullptr;
}

// Hands every record of the day's news file of a kind to `apply`, in file
// order. A missing file is skipped; one of the wrong length is reported and
// skipped.
template <typename Apply>
void EachNewsRecord(const char* folder, int dateNumber, int length, Apply apply) {
  std::string data;
  if (ReadRecordFile(NumberedFilePath(folder, dateNumber), static_cast<std::size_t>(length), data, false) !=
      TRecordFileResult::kOk) {
    return;
  }
  for (std::size_t at = 0; at + static_cast<std::size_t>(length) <= data.size();
       at += static_cast<std::size_t>(length)) {
    apply(data.data() + at);
  }
}

// The day's latest news, in the order WH, WE, AV, JC, TC, CC; a later
// record overrides an earlier one. Each effect sets a value from the record
// (never from the race's current value), so applying the same files twice
// gives the same race.
void ApplyNews(TResult& race) {
  const int kind = race.DataKind();
  const bool card = kind >= 2 && kind <= 6;  // runner news: WH, AV, JC
  const bool entries = kind == 2;            // race news: WE, TC, CC
  if (!card && !entries) return;             // a result: no news applies
  const int date = race.DateNumber();
  const std::string key = race.RaceKey();

  if (card) {
    EachNewsRecord("WH", date, jv::wh::kLength, [&](const char* r) {
      if (!HasRaceKey(r, key)) return;
      for (int i = 0; i < jv::wh::kWeightCount; ++i) {
        int horseNo = Number(r, jv::InBlock(jv::wh::kWeightStart, jv::wh::kWeightStride, i, jv::wh::kWeightHorseNo));
        if (TResultInfo* runner = CardRunner(race, horseNo)) {
          runner->SetBodyWeight(
              Number(r, jv::InBlock(jv::wh::kWeightStart, jv::wh::kWeightStride, i, jv::wh::kBodyWeight)));
        }
      }
    });
  }
  if (entries) {
    EachNewsRecord("WE", date, jv::we::kLength, [&](const char* r) {
      // The file is the race's date, so the racecourse picks the day.
      if (key.compare(jv::race_key::kVenue.offset, jv::race_key::kVenue.length,
                      r + jv::kDayKey.offset + jv::race_key::kVenue.offset, jv::race_key::kVenue.length) != 0) {
        return;
      }
      int change = Number(r, jv::we::kChangeKind);
      if (change == 1 || change == 2) race.SetWeather(NumberInRange(r, jv::we::kWeather, 6));
      if (change == 1 || change == 3) {
        race.SetTurfGoing(NumberInRange(r, jv::we::kTurfGoing, 4));
        race.SetDirtGoing(NumberInRange(r, jv::we::kDirtGoing, 4));
      }
    });
  }
  if (card) {
    EachNewsRecord("AV", date, jv::av::kLength, [&](const char* r) {
      if (!HasRaceKey(r, key)) return;
      TResultInfo* runner = CardRunner(race, Number(r, jv::av::kHorseNo));
      if (runner == nullptr) return;
      char what = r[jv::kDataKind.offset];
      if (what == '1') runner->SetAbnormality(23);  // scratched
      if (what == '2') runner->SetAbnormality(22);  // excluded
    });
    EachNewsRecord("JC", date, jv::jc::kLength, [&](const char* r) {
      if (!HasRaceKey(r, key)) return;
      TResultInfo* runner = CardRunner(race, Number(r, jv::jc::kHorseNo));
      if (runner == nullptr) return;
      runner->SetCarried(Number(r, jv::jc::kCarried));
      runner->SetJockeyCode(-Number(r, jv::jc::kJockeyCode));  // negative: a changed jockey
      runner->SetJockeyName(SqueezeBlanks(r + jv::jc::kJockeyName.offset, jv::jc::kJockeyName.length));
      runner->SetApprentice(Number(r, jv::jc::kApprentice));
    });
  }
  if (entries) {
    EachNewsRecord("TC", date, jv::tc::kLength, [&](const char* r) {
      if (!HasRaceKey(r, key)) return;
      race.SetStartTime(Number(r, jv::tc::kHour) * 100 + Number(r, jv::tc::kMinute));
    });
    EachNewsRecord("CC", date, jv::cc::kLength, [&](const char* r) {
      if (!HasRaceKey(r, key)) return;
      race.SetDistance(Number(r, jv::cc::kDistance));
      race.SetTrack(DecodeTrack(r + jv::cc::kTrack.offset));
    });
  }
}

// The group code of a loaded meeting; false when the meeting gets none.
bool MeetingGroup(const TMeetingFiles& races, int& key, int& value) {
  const std::size_t count = races.Count();
  if (count == 0) return false;
  const TRaceID& first = races.Id(0);
  const int venue = first.Venue;
  if (venue > 10) {
    if (venue < 30 || venue > 61) return false;
    key = venue;
    value = venue >= 42 && venue <= 45 ? 91 : 92;
    return true;
  }
  key = MeetingFileNumber(first);
  bool jumps = false, july = false, august = false;
  for (std::size_t i = 0; i < count; ++i) {
    jumps = jumps || races.Track(i) >= 100;
    july = july || races.Id(i).Month == 7;
    august = august || races.Id(i).Month == 8;
  }
  if (jumps) {
    value = venue >= 3 && venue <= 6 ? 20 : venue >= 7 ? 10 : 0;
    if ((value == 10 && august) || (value == 20 && (july || august))) ++value;
    return true;
  }
  switch (venue) {
    case 1:
    case 2:
      value = 33;
      return true;
    case 3:
    case 4:
      value = 22;
      return true;
    case 7:
    case 10:
      value = 12;
      return true;
    default:
      return false;
  }
}

// The rows of an index file of a birth year ("UM" or "SK") entered into
// `index`: row i as (i, first row in the runs-by-horse index).
void ReadIndexFile(const char* folder, int year, std::unordered_map<int, std::pair<int, int>>& index) {
  std::string data;
  if (ReadRecordFile(NumberedFilePath(folder, year, ".IDX"), jv::horse_index::kLength, data, false) !=
      TRecordFileResult::kOk) {
    return;
  }
  int row = 0;
  for (std::size_t at = 0; at + jv::horse_index::kLength <= data.size(); at += jv::horse_index::kLength, ++row) {
    const char* r = data.data() + at;
    index[Number(r, jv::horse_index::kHorseID)] = {row, Number(r, jv::horse_index::kRunsRow)};
  }
}

std::pair<int, int> IndexEntry(const char* folder, int horseID, std::unordered_map<int, std::pair<int, int>>& index) {
  if (horseID <= 0) return {-1, -1};
  auto it = index.find(horseID);
  if (it == index.end()) {
    // Not remembered as missing: the next request reads the file again.
    ReadIndexFile(folder, horseID / 1000000, index);
    it = index.find(horseID);
    if (it == index.end()) return {-1, -1};
  }
  return it->second;
}

void ForgetYear(int year, std::unordered_map<int, std::pair<int, int>>& index) {
  std::erase_if(index, [year](const auto& entry) { return entry.first / 1000000 == year; });
}

const TRecordFileHandle* MasterFile(const char* folder, int year, std::size_t length,
                                    std::map<int, TRecordFileHandle>& files) {
  auto it = files.find(year);
  if (it != files.end()) return &it->second;
  TRecordFileHandle file;
  if (file.Open(NumberedFilePath(folder, year), length) != TRecordFileResult::kOk) return nullptr;
  return &files.emplace(year, std::move(file)).first->second;
}

}  // namespace

// The news is applied through the shared result, which shares its data
// block with the cached race, so the cached race carries the news too (and
// so does every copy handed out before). That is harmless: every effect is
// set from the day's files, never derived from the current value, so
// applying them again at the next request gives the same race, and a newer
// file simply overrides. A meeting whose results arrive is forgotten by the
// rebuild and read afresh, which drops the news together with the stale
// race card.
const TResult& TCacheList::Race(const TRaceID& race) {
  int number = MeetingFileNumber(race);
  auto meeting = meetings_.find(number);
  if (meeting == meetings_.end()) {
    ++meetingReads_;
    // A meeting without a race file is kept as well, so it is not searched
    // for again.
    meeting = meetings_.emplace(number, std::make_unique<TMeetingFiles>(race)).first;
    // The group code first: the track-condition index measures each race
    // against level table 1, whose criteria read it.
    int key = 0;
    int value = 0;
    if (MeetingGroup(*meeting->second, key, value)) groups_[key] = value;
    if (!meeting->second->Complete()) LimitOpenMeetings(number);
  }
  TMeetingFiles& files = *meeting->second;
  const std::size_t at = files.Find(race);
  if (at == files.Count()) {
    result_ = TResult();
    return result_;
  }
  if (!files.Built(at)) {
    // The races are built a day at a time, and every race of the day goes
    // to the track-condition index as it is built. The index keeps each
    // day of a course apart, so a day is complete there before any race of
    // it is handed out, as if the whole meeting had been fed at once.
    for (std::size_t built : files.BuildDay(at)) {
      if (_BabaList != nullptr) _BabaList->AddRace(files.Race(built));
    }
  }
  const TResult& built = files.Race(at);
  // A result takes no news: the kept race itself is handed out.
  const int kind = built.DataKind();
  if (kind < 2 || kind > 6) return built;
  result_ = built;
  ApplyNews(result_);
  return result_;
}

TCacheList::TCacheList() = default;

// A meeting keeps its runner and payout files open until every race of it
// is built. So that a long run does not hold hundreds of files open, the
// meeting opened longest ago is built whole (and its days fed to the
// track-condition index, as a day is before any race of it is handed out)
// when too many are open.
void TCacheList::LimitOpenMeetings(int opened) {
  openMeetings_.push_back(opened);
  while (openMeetings_.size() > kOpenMeetings) {
    const int number = openMeetings_.front();
    openMeetings_.pop_front();
    auto meeting = meetings_.find(number);
    if (meeting == meetings_.end() || meeting->second->Complete()) continue;
    for (std::size_t built : meeting->second->BuildAll()) {
      if (_BabaList != nullptr) _BabaList->AddRace(meeting->second->Race(built));
    }
  }
}
TCacheList::~TCacheList() = default;

int TCacheList::GroupCode(const TRaceID& race) const {
  int key = race.Venue >= 1 && race.Venue <= 10 ? MeetingFileNumber(race) : race.Venue;
  auto it = groups_.find(key);
  return it == groups_.end() ? 0 : it->second;
}

std::pair<int, int> TCacheList::HorseIndex(int horseID) { return IndexEntry("UM", horseID, horses_); }

std::pair<int, int> TCacheList::FoalIndex(int horseID) { return IndexEntry("SK", horseID, foals_); }

const std::vector<TRaceID>* TCacheList::RaceIndex(int year) {
  auto it = raceIndexes_.find(year);
  if (it != raceIndexes_.end()) return &it->second;
  std::string data;
  if (ReadRecordFile(NumberedFilePath("RA", year, ".IDX"), jv::race_index::kLength, data) != TRecordFileResult::kOk) {
    return nullptr;
  }
  std::vector<TRaceID> races(RecordCount(data, jv::race_index::kLength));
  for (std::size_t i = 0; i < races.size(); ++i) races[i].SetRaceKey(data.data() + i * jv::race_index::kLength);
  return &raceIndexes_.emplace(year, std::move(races)).first->second;
}

const std::string* TCacheList::RunsIndex(int year) {
  auto it = runsIndexes_.find(year);
  if (it != runsIndexes_.end()) return &it->second;
  std::string data;
  if (ReadRecordFile(NumberedFilePath("SE", year, ".IDX"), jv::runs_index::kLength, data, false, false) !=
      TRecordFileResult::kOk) {
    return nullptr;
  }
  return &runsIndexes_.emplace(year, std::move(data)).first->second;
}

const TRecordFileHandle* TCacheList::HorseMaster(int year) {
  return MasterFile("UM", year, jv::um::kLength, horseMasters_);
}

const TRecordFileHandle* TCacheList::FoalMaster(int year) {
  return MasterFile("SK", year, jv::sk::kLength, foalMasters_);
}

void TCacheList::ForgetHorseYear(int year) {
  ForgetYear(year, horses_);
  horseMasters_.erase(year);
}

void TCacheList::ForgetFoalYear(int year) {
  ForgetYear(year, foals_);
  foalMasters_.erase(year);
}

void TCacheList::ForgetRaceIndex(int year) { raceIndexes_.erase(year); }

void TCacheList::ForgetRunsIndex(int year) { runsIndexes_.erase(year); }

void TCacheList::ForgetMeeting(int fileNumber) {
  meetings_.erase(fileNumber);
  std::erase(openMeetings_, fileNumber);
}

void TCacheList::Clear() {
  meetings_.clear();
  openMeetings_.clear();
  groups_.clear();
  horses_.clear();
  foals_.clear();
  raceIndexes_.clear();
  runsIndexes_.clear();
  horseMasters_.clear();
  foalMasters_.clear();
  // The track-condition index goes with the races it was fed.
  if (_BabaList != nullptr) _BabaList->Clear();
}
