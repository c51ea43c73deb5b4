#include "database/race_reader.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/front_end.h"
#include "app/record_file.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/race_cache.h"
#include "database/race_codes.h"
#include "database/record_fields.h"
#include "database/result_info.h"

namespace {

// Hands each record of a meeting's file to the race with its key; both are
// sorted by race key, so the search resumes at the race matched last.
// Pending input goes through after every record.
template <typename Each>
void Attach(std::vector<TResult>& races, const std::string& data, std::size_t length, Each each) {
  if (races.empty()) return;
  std::vector<std::string> keys;
  keys.reserve(races.size());
  for (const TResult& race : races) keys.push_back(race.RaceKey());
  std::size_t last = 0;
  for (std::size_t at = 0; at + length <= data.size(); at += length) {
    const char* record = data.data() + at;
    FrontEnd().ProcessPending();
    std::size_t i = last;
    for (std::size_t tried = 0; tried < races.size(); ++tried, i = (i + 1) % races.size()) {
      if (HasRaceKey(record, keys[i])) {
        each(races[i], record);
        last = i;
        break;
      }
    }
  }
}

}  // namespace

std::vector<TResult> LoadMeeting(const TRaceID& race, bool withPayouts) {
  std::vector<TResult> races;
  std::string data;
  if (ReadRecordFile(MeetingFilePath("RA", race), jv::ra::kLength, data, false) != TRecordFileResult::kOk) return races;
  for (std::size_t at = 0; at + jv::ra::kLength <= data.size(); at += jv::ra::kLength) {
    races.push_back(TResult::FromRa(data.data() + at));
    FrontEnd().ProcessPending();
  }
  std::stable_sort(races.begin(), races.end(), [](const TResult& a, const TResult& b) {
    return static_cast<const TRaceID&>(a) < static_cast<const TRaceID&>(b);
  });
  // A runner file that is missing or cannot be read leaves the races
  // without runners, silently; one of a broken length is reported.
  if (ReadRecordFile(MeetingFilePath("SE", race), jv::se::kLength, data, false, false) == TRecordFileResult::kOk) {
    Attach(races, data, jv::se::kLength,
           [](TResult& r, const char* record) { r.AddRunner(TResultInfo::FromSe(record)); });
  }
  for (TResult& r : races) r.Complete();
  if (withPayouts &&
      ReadRecordFile(MeetingFilePath("HR", race), jv::hr::kLength, data, false) == TRecordFileResult::kOk) {
    Attach(races, data, jv::hr::kLength, [](TResult& r, const char* record) { r.AddPayouts(record); });
  }
  return races;
}

TResult ReadRace(const TRaceID& race) {
  for (const TResult& r : LoadMeeting(race, true)) {
    if (static_cast<const TRaceID&>(r) == race) return r;
  }
  return TResult();
}

std::vector<TRace> RacesOfKey(const TKeyInfo& key) {
  std::vector<TRace> races;
  std::string data;
  switch (key.Kind / 10) {
    case 1:
      if (ReadRecordFile(NumberedFilePath("TK", key.DateNumber()), jv::tk::kLength, data) == TRecordFileResult::kOk) {
        for (std::size_t at = 0; at + jv::tk::kLength <= data.size(); at += jv::tk::kLength) {
          TResult race = TResult::FromTk(data.data() + at);
          if (key.Contains(race)) races.push_back(TRace(race));
        }
      }
      break;
    case 2:
    case 3: {
      // The race index of the year: kept by the race cache when there is
      // one, which also hands out the races (with the day's news).
      if (_CacheList != nullptr) {
        const std::vector<TRaceID>* index = _CacheList->RaceIndex(key.Year);
        if (index == nullptr) break;
        for (const TRaceID& id : *index) {
          if (!key.Contains(id)) continue;
          const TResult& r = _CacheList->Race(id);
          if (r.Year != 0) races.push_back(TRace(r));
        }
        break;
      }
      if (ReadRecordFile(NumberedFilePath("RA", key.Year, ".IDX"), jv::race_index::kLength, data) !=
          TRecordFileResult::kOk) {
        break;
      }
      // Each meeting file is read once for all the races of the node.
      std::map<int, std::vector<TResult>> meetings;
      for (std::size_t at = 0; at + jv::race_index::kLength <= data.size(); at += jv::race_index::kLength) {
        TRaceID id;
        id.SetRaceKey(data.data() + at);
        if (!key.Contains(id)) continue;
        int number = MeetingFileNumber(id);
        auto it = meetings.find(number);
        if (it == meetings.end()) it = meetings.emplace(number, LoadMeeting(id, true)).first;
        for (const TResult& r : it->second) {
          if (static_cast<const TRaceID&>(r) == id) {
            races.push_back(TRace(r));
            break;
          }
        }
      }
      break;
    }
    case 4:
      if (ReadRecordFile(NumberedFilePath("YS", key.Year), jv::ys::kLength, data) == TRecordFileResult::kOk) {
        for (std::size_t at = 0; at + jv::ys::kLength <= data.size(); at += jv::ys::kLength) {
          TResult race = TResult::FromYs(data.data() + at);
          if (key.Contains(race) && IsGradedRace(race.Grade())) races.push_back(TRace(race));
        }
      }
      break;
    default:
      break;
  }
  return races;
}
