/*
 * Records into a row buffer the rows of a race day: DeleteDay removes a day and its export record,
 * Write adds a race with its runners, payouts and odds, plus predictions and bets when it was
 * scored, and MarkDay stores the day's signature. Each public method sets out_ to its buffer
 * before the private writers run. Values pass through the sql_value helpers, so numbers of 0 or
 * below and blank texts mostly become NULL. An owner name missing from a result is taken from the
 * owner master, read at most once and kept in owners_.
 */
#include "export/race_rows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/odds_list.h"
#include "analysis/score_race.h"
#include "analysis/surface_scale.h"
#include "app/format_text.h"
#include "app/program_folder.h"
#include "app/record_file.h"
#include "database/person_master_data.h"
#include "database/race.h"
#include "database/venue_table.h"
#include "export/export_values.h"

namespace {

using namespace sql_value;

const char* const kBetNames[kBetTypeCount] = {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"};
const char* const kSurfaces[4] = {"", "芝", "ダート", "障害"};

// "3-5-7", or "3→5→7" for the ordered bets (馬単, ３連単).
std::string CombinationText(int type, const std::array<std::uint8_t, 3>& numbers) {
  std::string text;
  for (std::uint8_t n : numbers) {
    if (n == 0) continue;
    if (!text.empty()) text += type == 5 || type == 7 ? "→" : "-";
    text += std::to_string(n);
  }
  return text;
}

// Horse number 0 means no horse in that place and becomes NULL.
std::optional<std::int64_t> Number(std::uint8_t n) { return Positive(n); }

}  // namespace

void TRaceRows::DeleteDay(TRowBuffer& out, int meeting, int date) {
  out_ = &out;
  // The child tables go first because their deletes find rows through races; kDeleteDay comes last
  // and removes the day's export record.
  for (TExportStatement statement : {kDeleteBets, kDeletePredictions, kDeleteOdds, kDeletePayouts, kDeleteRunners,
                                   kDeleteRaces, kDeleteDay}) {
    Row(statement).Bind(1, meeting).Bind(2, date).Run();
  }
}

void TRaceRows::MarkDay(TRowBuffer& out, int meeting, int date, const std::string& signature) {
  out_ = &out;
  Row(kMarkDay).Bind(1, meeting).Bind(2, date).Bind(3, signature).Run();
}

void TRaceRows::Write(TRowBuffer& out, const TRace& race, int meeting, bool scored) {
  out_ = &out;
  WriteRace(race, meeting, scored);
  WriteRunners(race);
  WritePayouts(race);
  WriteOdds(race);
  if (scored) {
    WritePredictions(race);
    WriteBets(race);
  }
}

void TRaceRows::WriteRace(const TRace& race, int meeting, bool scored) {
  std::string laps;
  // Up to 25 laps in tenths of a second, unknown ones skipped: 123 becomes "12.3", so 123, 0, 115
  // gives "12.3,11.5".
  for (int i = 0; i < 25; ++i) {
    if (race.Lap(i) <= 0) continue;
    if (!laps.empty()) laps += ",";
    laps += Format("%d.%d", race.Lap(i) / 10, race.Lap(i) % 10);
  }
  const int surface = race.SurfaceKind();
  TRowRecorder s = Row(kInsertRace);
  s.Bind(1, race.RaceKey())
      .Bind(2, race.DateNumber())
      .Bind(3, meeting)
      .Bind(4, static_cast<int>(race.Venue))
      .BindSjis(5, VenueName(race.Venue, 8))
      .Bind(6, Positive(race.Meeting))
      .Bind(7, Positive(race.MeetingDay))
      .Bind(8, Positive(race.RaceNo))
      .BindSjis(9, race.WeekdayText())
      .Bind(10, race.DataKind())
      .BindSjis(11, race.RaceName())
      .BindSjis(12, race.ShortName(20))
      .Bind(13, race.Grade())
      .BindSjis(14, race.GradeLongText())
      .Bind(15, race.AgeClass())
      .BindSjis(16, race.AgeClassText())
      .Bind(17, race.Condition(4))
      .BindSjis(18, race.ClassConditionText(0))
      .Bind(19, race.Symbol())
      .BindSjis(20, race.SymbolText())
      .Bind(21, race.WeightType())
      .BindSjis(22, race.WeightTypeText())
      .Bind(23, race.Track())
      .Bind(24, surface >= 1 && surface <= 3 ? std::optional<std::string>(kSurfaces[surface]) : std::nullopt)
      .BindSjis(25, race.TrackText())
      .Bind(26, Positive(race.Distance()));
  // StartTime is hours and minutes as one number: 1525 becomes "15:25"; 0 or below gives NULL.
  if (race.StartTime() > 0) {
    s.Bind(27, Format("%02d:%02d", race.StartTime() / 100, race.StartTime() % 100));
  } else {
    s.BindNull(27);
  }
  s.Bind(28, race.Weather())
      .BindSjis(29, race.WeatherText())
      .Bind(30, race.Going())
      .BindSjis(31, race.GoingText())
      .Bind(32, race.TurfGoing())
      .Bind(33, race.DirtGoing())
      .Bind(34, race.Registered())
      .Bind(35, race.Starters())
      .Bind(36, race.Finishers());
  // Prize money is stored in hundreds of yen.
  for (int i = 0; i < 5; ++i) s.Bind(37 + i, static_cast<std::int64_t>(race.Prize(i)) * 100);
  s.BindSjis(42, laps)
      .Bind(43, Tenths(race.LeaderLastFurlongs(3)))
      .Bind(44, Tenths(race.LeaderLastFurlongs(4)))
      .BindSjis(45, race.OddsTimeText())
      .Bind(46, scored ? PositiveReal(race.ExpectedPace()) : std::nullopt)
      .Bind(47, scored ? PositiveReal(LevelFigure(race)) : std::nullopt);
  s.Run();
}

void TRaceRows::WriteRunners(const TRace& race) {
  // A copy sorted by horse number; the stable sort keeps the record order of runners with equal
  // numbers.
  std::vector<TResultInfo> runners = race.Runners();
  std::stable_sort(runners.begin(), runners.end(), HorseNumberLess);
  const std::string key = race.RaceKey();
  for (const TResultInfo& r : runners) {
    TRowRecorder s = Row(kInsertRunner);
    s.Bind(1, key)
        .Bind(2, r.HorseNo())
        .Bind(3, r.HorseID())
        .Bind(4, Positive(r.Frame()))
        .BindSjis(5, r.HorseName())
        .BindSjis(6, r.HorseMarkText())
        .BindSjis(7, r.SexText())
        .Bind(8, Positive(r.Age()))
        .Bind(9, Positive(r.JockeyCode()))
        .BindSjis(10, r.JockeyName(0))
        .Bind(11, r.JockeyChanged() ? 1 : 0)
        .BindSjis(12, r.ApprenticeText())
        .Bind(13, Tenths(r.Carried()))
        .Bind(14, r.Blinker())
        .Bind(15, Positive(r.TrainerCode()))
        .BindSjis(16, r.TrainerName(0))
        .Bind(17, Positive(r.OwnerCode()))
        .BindSjis(18, OwnerName(r))
        .Bind(19, Positive(r.BodyWeight()))
        .Bind(20, r.Abnormality())
        .BindSjis(21, r.AbnormalityText(4))
        .Bind(22, Positive(r.Arrival()))
        .Bind(23, Positive(r.Position()))
        .Bind(24, Tenths(r.Time()));
    // The margin to the winner once the race is complete; the winner's is
    // negative, to the second.
    if (r.Time() > 0 && r.Arrival() > 0) {
      s.Bind(25, r.TimeDiff() / 10.0);
    } else {
      s.BindNull(25);
    }
    s.BindSjis(26, r.MarginText());
    // Corners 1 to 4 fill columns 27 to 30.
    for (int c = 0; c < 4; ++c) s.Bind(27 + c, Positive(r.Corner(c)));
    s.Bind(31, Tenths(r.Odds()))
        .Bind(32, Positive(r.Popularity()))
        .Bind(33, Tenths(r.LastFurlongs(3)))
        .Bind(34, Tenths(r.LastFurlongs(4)));
    s.Run();
  }
}

const std::string& TRaceRows::OwnerName(const TResultInfo& runner) {
  // A reference is returned, so the empty answer must outlive the call.
  static const std::string none;
  // The record's own name is used when present or when there is no owner code.
  if (!runner.RawOwnerName().empty() || runner.OwnerCode() <= 0) return runner.RawOwnerName();
  if (!ownersRead_) {
    // Set before reading, so a file that cannot be read is not tried again; every later lookup
    // then gives the empty name.
    ownersRead_ = true;
    std::string data;
    const std::size_t length = static_cast<std::size_t>(PersonMasterRecordLength(kOwnerMaster));
    if (ReadRecordFile(DataFolder() + PersonMasterFileName(kOwnerMaster), length, data, false) ==
        TRecordFileResult::kOk) {
      for (std::size_t at = 0; at + length <= data.size(); at += length) {
        const TPersonMasterData owner = TPersonMasterData::FromRecord(kOwnerMaster, data.data() + at);
        if (owner.Code > 0) owners_.emplace(owner.Code, owner.Name2);  // the first record of a code
      }
    }
  }
  const auto found = owners_.find(runner.OwnerCode());
  return found != owners_.end() ? found->second : none;
}

void TRaceRows::WritePayouts(const TRace& race) {
  const std::string key = race.RaceKey();
  // seq numbers consecutive payouts of one type from 1: types 1, 1, 1, 4 give 1, 2, 3, 1.
  int lastType = -1, seq = 0;
  for (const TPayData& pay : race.Payouts()) {
    seq = pay.Type == lastType ? seq + 1 : 1;
    lastType = pay.Type;
    // The low three bits index the eight bet names.
    const int type = pay.Type & 7;
    Row(kInsertPayout)
        .Bind(1, key)
        .Bind(2, type)
        .Bind(3, seq)
        .Bind(4, kBetNames[type])
        .Bind(5, Number(pay.No[0]))
        .Bind(6, Number(pay.No[1]))
        .Bind(7, Number(pay.No[2]))
        .Bind(8, CombinationText(type, pay.No))
        .Bind(9, static_cast<std::int64_t>(pay.Payout))
        .Run();
  }
}

void TRaceRows::WriteOdds(const TRace& race) {
  // No odds rows without an odds list or for a data kind of 1 or below.
  if (_OddsList == nullptr || race.DataKind() <= 1) return;
  const std::string key = race.RaceKey();
  std::vector<int> numbers;
  for (const TResultInfo& r : race.Runners()) {
    if (r.HorseNo() > 0) numbers.push_back(r.HorseNo());
  }
  std::sort(numbers.begin(), numbers.end());
  // Sorted and without duplicates, so a horse number listed twice still gets one row.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (int n : numbers) {
    const double win = _OddsList->GetOdds(race, 0, n);
    const double low = _OddsList->GetOdds(race, 1, n, 0);
    const double high = _OddsList->GetOdds(race, 1, n, 1);
    // A horse with no win odds and no place range is skipped; a partial set is kept with NULLs.
    if (win <= 0 && low <= 0 && high <= 0) continue;
    Row(kInsertOdds)
        .Bind(1, key)
        .Bind(2, n)
        .Bind(3, PositiveReal(win))
        .Bind(4, PositiveReal(low))
        .Bind(5, PositiveReal(high))
        .Run();
  }
}

void TRaceRows::WritePredictions(const TRace& race) {
  const std::string key = race.RaceKey();
  const double level = LevelFigure(race);
  for (const THorse& h : race.Horses()) {
    // A horse with neither an id nor a number is skipped.
    if (h.HorseID() <= 0 && h.HorseNo() <= 0) continue;
    // A negative mark is stored as its size with column 6 set to 1: -2 gives 2 and 1; a mark of 0
    // gives NULL and 0.
    const int mark = h.Mark();
    // The figures keep 0 and become NULL only when negative; the rest days are NULL for a horse
    // with no past runs.
    Row(kInsertPrediction)
        .Bind(1, key)
        .Bind(2, h.HorseNo())
        .Bind(3, h.HorseID())
        .BindSjis(4, h.MarkText())
        .Bind(5, Positive(mark < 0 ? -mark : mark))
        .Bind(6, mark < 0 ? 1 : 0)
        .Bind(7, h.WinProbability())
        .Bind(8, PositiveReal(h.Score()))
        .Bind(9, PositiveReal(HorseScore(h, level)))
        .Bind(10, h.Figure(0) >= 0 ? std::optional<double>(h.Figure(0)) : std::nullopt)
        .Bind(11, h.Figure(1) >= 0 ? std::optional<double>(h.Figure(1)) : std::nullopt)
        .Bind(12, h.PastRuns().empty() ? std::nullopt : std::optional<std::int64_t>(h.RestDays()))
        .Run();
  }
}

void TRaceRows::WriteBets(const TRace& race) {
  const std::string key = race.RaceKey();
  for (int type = 0; type < kBetTypeCount; ++type) {
    // All win and place bets are kept; the other types are capped at kExportedCombinations.
    const int count = type <= 1 ? race.BetCount(type) : std::min(race.BetCount(type), kExportedCombinations);
    // 複勝 and ワイド pay within a range of odds: both ends are kept.
    const bool range = type == 1 || type == 4;
    for (int n = 0; n < count; ++n) {
      const TBetData bet = race.Bet(type, n);
      const double low = race.BetOdds(type, n, 0);
      // For the other types the high end repeats the low one, so columns 11 and 13 equal 10 and
      // 12.
      const double high = range ? race.BetOdds(type, n, 1) : low;
      // The expected returns are odds times stake: odds 3.5 on a value of 200 give 700. A payout
      // of 0 is kept; only a negative one becomes NULL.
      Row(kInsertBet)
          .Bind(1, key)
          .Bind(2, type)
          .Bind(3, n + 1)
          .Bind(4, kBetNames[type])
          .Bind(5, Number(bet.No[0]))
          .Bind(6, Number(bet.No[1]))
          .Bind(7, Number(bet.No[2]))
          .Bind(8, CombinationText(type, bet.No))
          .Bind(9, static_cast<double>(bet.Value))
          .Bind(10, PositiveReal(low))
          .Bind(11, PositiveReal(high))
          .Bind(12, low > 0 ? std::optional<double>(low * bet.Value) : std::nullopt)
          .Bind(13, high > 0 ? std::optional<double>(high * bet.Value) : std::nullopt)
          .Bind(14, bet.Payout >= 0 ? std::optional<std::int64_t>(bet.Payout) : std::nullopt)
          .Run();
    }
  }
}
