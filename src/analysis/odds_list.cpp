/*
 * Serves each race's odds from the first of three sources that has a record for it: announced
 * odds, then vote counts, then predicted odds. Find remembers the last race asked for. Choose
 * opens a meeting's files the first time the meeting is asked for, then builds each race's record
 * from those files at most once. When a source already holds three meetings, a new meeting drops
 * all of them at once. Predicted odds keep a single date, and a new date replaces it. ClearOdds
 * also forgets the remembered race, because its pointer points into the maps that are cleared.
 */
#include "analysis/odds_list.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/fkeibado_log.h"
#include "analysis/numeric.h"
#include "app/record_file.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/race.h"

TOddsList* _OddsList = nullptr;

namespace {

// At most this many meetings of one kind of odds are kept.
constexpr std::size_t kMeetingsKept = 3;

// The record at `i` of a file read whole.
std::string_view RecordAt(const std::string& data, std::size_t length, std::size_t i) {
  // Fixed-length records: with length 100, record 2 is bytes 200-299.
  return std::string_view(data).substr(i * length, length);
}

}  // namespace

// For example, Year 2020, Venue 5, Meeting 3 gives 20200503.
int OddsMeetingKey(const TRaceID& race) { return race.Year * 10000 + race.Venue * 100 + race.Meeting; }

int OddsDaysBefore(const TRaceID& race, int announceTime) {
  const int month = announceTime / 1000000;
  const int day = announceTime / 10000 % 100;
  // Time MMDDhhmm: 12251530 gives month 12, day 25. For a race in January 2021 that month is
  // later, so the announcement date is 20201225.
  const int year = month > race.Month ? race.Year - 1 : race.Year;
  return DaysBetween(year * 10000 + month * 100 + day, race.DateNumber());
}

// ---------------------------------------------------------------------------
// Reading the files.

void TOddsList::LoadAnnounced(int meeting) {
  static constexpr std::size_t lengths[] = {jv::o1::kLength, jv::o2::kLength, jv::o3::kLength,
                                            jv::o4::kLength, jv::o5::kLength, jv::o6::kLength};
  TKindFiles& files = announcedFiles_[meeting];
  for (int kind = 1; kind <= 6; ++kind) {
    TRaceRecordFile file;
    const TRecordFileResult opened =
        file.Open(NumberedFilePath("O" + std::to_string(kind), meeting), lengths[kind - 1]);
    if (opened == TRecordFileResult::kOk) {
      files.emplace_back(kind, std::move(file));
    } else if (kind == 1 || opened == TRecordFileResult::kMissing) {
      return;  // no odds without O1; none after a missing file
    }
  }
}

void TOddsList::ReadAnnounced(const TRaceID& race, int meeting) {
  // A race is marked read even when no record results, so a race without odds is not searched
  // again.
  if (!announcedRead_.insert(race).second) return;
  auto files = announcedFiles_.find(meeting);
  if (files == announcedFiles_.end() || files->second.empty()) return;
  const std::vector<std::string> first = files->second.front().second.Records(race);
  if (first.empty()) return;
  // Only the first O1 record of the race is used. The front file is always O1, because loading
  // stops when O1 fails to open.
  auto it = announced_.emplace(race, TOddsData::FromO1(first.front())).first;
  for (std::size_t k = 1; k < files->second.size(); ++k) {
    const auto& [kind, file] = files->second[k];
    for (std::string& record : file.Records(race)) it->second.MergeOdds(kind, std::move(record));
  }
}

void TOddsList::LoadVotes(int meeting) {
  TKindFiles& files = voteFiles_[meeting];
  TRaceRecordFile h1;
  // If H1 fails, no files are kept; if H6 fails, H1 stays alone, which ReadVotes checks with the
  // size test.
  if (h1.Open(NumberedFilePath("H1", meeting), jv::h1::kLength) != TRecordFileResult::kOk) return;
  files.emplace_back(1, std::move(h1));
  TRaceRecordFile h6;
  if (h6.Open(NumberedFilePath("H6", meeting), jv::h6::kLength) != TRecordFileResult::kOk) return;
  files.emplace_back(6, std::move(h6));
}

void TOddsList::ReadVotes(const TRaceID& race, int meeting) {
  if (!votesRead_.insert(race).second) return;
  auto files = voteFiles_.find(meeting);
  if (files == voteFiles_.end() || files->second.empty()) return;
  const std::vector<std::string> first = files->second.front().second.Records(race);
  if (first.empty()) return;
  auto it = votes_.emplace(race, TOddsData::FromH1(first.front())).first;
  if (files->second.size() < 2) return;
  for (const std::string& record : files->second[1].second.Records(race)) it->second.MergeH6(record);
}

void TOddsList::LoadPredicted(int date) {
  if (ReadInteger(ini::kInPut, ini::kKol, 0) != 0) {
    std::string data;
    if (ReadRecordFile(NumberedFilePath("KOL", date), jv::kol::kLength, data, false) == TRecordFileResult::kOk) {
      for (std::size_t i = 0; i < RecordCount(data, jv::kol::kLength); ++i) {
        TOddsData odds = TOddsData::FromKol(RecordAt(data, jv::kol::kLength, i));
        odds.FinishPredicted();
        const TRaceID race = odds;
        // The key is the race ID the record itself carries. Since emplace never overwrites, a KOL
        // record wins over the FKEIBADO log for the same race.
        predicted_.emplace(race, std::move(odds));
      }
    }
  }
  if (ReadInteger(ini::kInPut, ini::kFkeibado, 0) != 0) {
    for (TOddsData& odds : ReadFkeibadoLog(ReadString(ini::kInPut, ini::kFkeibadoLog, ""), date)) {
      const TRaceID race = odds;
      predicted_.emplace(race, std::move(odds));
    }
  }
}

// ---------------------------------------------------------------------------
// Choosing a race's record.

TOddsData* TOddsList::Find(const TRaceID& race) {
  // Races at Venue 30 or above return null without touching the remembered race.
  if (race.Venue >= 30) return nullptr;
  const TRaceID id = race;
  // A remembered null also counts, so a race without odds skips Choose until a source is cleared.
  if (lastKnown_ && lastRace_ == id) return lastOdds_;
  TOddsData* odds = Choose(race);
  lastRace_ = id;
  lastOdds_ = odds;
  lastKnown_ = true;
  return odds;
}

TOddsData* TOddsList::Choose(const TRaceID& race) {
  const int meeting = OddsMeetingKey(race);

  if (announcedMeetings_.count(meeting) == 0) {
    // A fourth meeting clears every kept meeting of announced odds, not only the oldest one.
    if (announcedMeetings_.size() >= kMeetingsKept) ClearOdds(kAnnouncedOdds);
    announcedMeetings_.insert(meeting);
    LoadAnnounced(meeting);
  }
  auto announced = announced_.find(race);
  if (announced == announced_.end()) {
    ReadAnnounced(race, meeting);
    announced = announced_.find(race);
  }
  // The pointer stays valid until this source is cleared, since std::map nodes do not move on
  // insertion.
  if (announced != announced_.end()) return &announced->second;

  if (voteMeetings_.count(meeting) == 0) {
    if (voteMeetings_.size() >= kMeetingsKept) ClearOdds(kVoteOdds);
    voteMeetings_.insert(meeting);
    LoadVotes(meeting);
  }
  auto votes = votes_.find(race);
  if (votes == votes_.end()) {
    ReadVotes(race, meeting);
    votes = votes_.find(race);
  }
  if (votes != votes_.end()) return &votes->second;

  const int date = race.DateNumber();
  if (predictedDates_.count(date) == 0) {
    // Only one date of predicted odds is kept at a time.
    if (!predictedDates_.empty()) ClearOdds(kPredictedOdds);
    predictedDates_.insert(date);
    LoadPredicted(date);
  }
  if (auto it = predicted_.find(race); it != predicted_.end()) return &it->second;
  return nullptr;
}

TOddsData TOddsList::GetRaceOdds(const TRaceID& race) {
  const TOddsData* odds = Find(race);
  return odds == nullptr ? TOddsData() : *odds;
}

int TOddsList::OddsKind(const TRaceID& race) {
  const TOddsData* odds = Find(race);
  return odds == nullptr ? 0 : odds->DataKind;
}

int TOddsList::OddsTime(const TRaceID& race) {
  const TOddsData* odds = Find(race);
  return odds == nullptr ? 0 : odds->AnnounceTime;
}

double TOddsList::GetOdds(const TResult& race, int betType, int combination, int which) {
  TOddsData* odds = Find(race);
  // No record gives -1. The race resolves the bet type, so for example 9 becomes its main pair
  // bet.
  return odds == nullptr ? -1 : odds->GetOdds(race.ResolveBetType(betType), combination, which);
}

void TOddsList::ClearOdds(int source) {
  lastKnown_ = false;
  switch (source) {
    case kVoteOdds:
      votes_.clear();
      voteMeetings_.clear();
      voteFiles_.clear();
      votesRead_.clear();
      break;
    case kAnnouncedOdds:
      announced_.clear();
      announcedMeetings_.clear();
      announcedFiles_.clear();
      announcedRead_.clear();
      break;
    case kPredictedOdds:
      predicted_.clear();
      predictedDates_.clear();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Expected values.

double TOddsList::BetOdds(const TResult& race, const TBetData& bet, int which) {
  // A race of data kind 1 or less gives 0 without reading odds. The -1 that means no odds is
  // raised to 0.
  if (race.DataKind() <= 1) return 0;
  return std::max(GetOdds(race, bet.Type, bet.Combination(), which), 0.0);
}

double TOddsList::BetExpectation(const TResult& race, const TBetData& bet, int which) {
  // For example, a value of 0.2 at odds 6.5 gives 1.3.
  return bet.Value * BetOdds(race, bet, which);
}
