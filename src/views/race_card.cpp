/*
 * Holds the state behind a race card: a list of races, the index of the one shown, and a TCardRace
 * that every grid is bound to, so the grids show whatever Show last stored in shown_. Show copies
 * the current race, loads its runners with past runs and scores it when it has a year, then sets
 * the level figure. Move and Reload change the index or the list and call Show again. The rest
 * maps grid ids and names to grids and bet types, finds runners by row, and gathers the races a
 * past-race card opens on.
 */
#include "views/race_card.h"

#include <algorithm>

#include "analysis/score_race.h"
#include "analysis/surface_scale.h"
#include "app/sjis.h"
#include "database/horse_reader.h"
#include "database/race_cache.h"
#include "database/race_reader.h"
#include "views/race_card_texts.h"

namespace {

// Bet types 0 and 1 have their own grids (tan_, fuku_). Types from 2 map to combinations_ slots
// from 0, so type 5 is slot 3.
constexpr int kFirstCombinationType = 2;

// The latest version of a race: from the race cache when there is one.
TResult LatestRace(const TRaceID& id) {
  if (_CacheList != nullptr) return _CacheList->Race(id);
  return ReadRace(id);
}

}  // namespace

int GridBetType(TCardGridId id) {
  const int n = static_cast<int>(id);
  // Relies on the bet grids following Tan in bet-type order: Fuku gives 4 - 3 = 1, SanRenTan gives
  // 10 - 3 = 7, and the three runner grids give -1.
  return n >= static_cast<int>(TCardGridId::Tan) ? n - static_cast<int>(TCardGridId::Tan) : -1;
}

bool CardGridOfName(const std::string& name, TCardGridId& id) {
  if (name == SJ("出馬表")) {
    id = TCardGridId::HorseList;
    return true;
  }
  if (name == SJ("成績表")) {
    id = TCardGridId::Result;
    return true;
  }
  for (int type = 0; type < kBetTypeCount; ++type) {
    if (name == BetTypeName(type)) {
      // The inverse of GridBetType: the grid id is Tan plus the matched type.
      id = static_cast<TCardGridId>(static_cast<int>(TCardGridId::Tan) + type);
      return true;
    }
  }
  return false;
}

TRaceCard::TRaceCard(std::vector<TRace> races, int index, std::string captionFormat, std::vector<int> highlights)
    : races_(std::move(races)), captionFormat_(std::move(captionFormat)) {
  // An index outside the list is the caller's mistake: the first race then.
  index_ = index >= 0 && index < static_cast<int>(races_.size()) ? index : 0;
  shown_.highlights = std::move(highlights);
  // Each combination grid is bound to shown_ with a fixed bet type counted from 2, so it follows
  // each race Show stores.
  for (int i = 0; i < static_cast<int>(combinations_.size()); ++i) {
    combinations_[static_cast<std::size_t>(i)] = std::make_unique<TCombinationGrid>(shown_, kFirstCombinationType + i);
  }
}

void TRaceCard::Show() {
  // An empty list shows a default race. Only a race with a year above 0 gets its runners loaded
  // and scored.
  TRace race = races_.empty() ? TRace() : races_[static_cast<std::size_t>(index_)];
  if (race.GetYear() > 0) {
    race.SetHorses(RunnersAsHorses(race, true));
    ScoreRace(race);
  }
  shown_.race = std::move(race);
  // The level figure is set even for a race without runners.
  shown_.level = LevelFigure(shown_.race);
}

bool TRaceCard::Move(int step) {
  const int count = static_cast<int>(races_.size());
  if (count < 2) return false;
  shown_.race.SetHorses({});
  shown_.race.ClearBets();
  // The double modulo keeps negative steps in range: index 0, step -1 and count 5 give (-1 % 5 +
  // 5) % 5 = 4.
  index_ = ((index_ + step) % count + count) % count;
  Show();
  return true;
}

void TRaceCard::Reload() {
  for (TRace& race : races_) {
    const TResult latest = LatestRace(race);
    // A race the database no longer has stays as it was.
    if (latest.GetYear() > 0) race = TRace(latest);
  }
  Show();
}

std::string TRaceCard::Caption() const { return RaceCardCaption(captionFormat_, index_ + 1, shown_.race); }
std::string TRaceCard::Header() const { return RaceCardHeader(shown_.race); }
std::string TRaceCard::CardFooterText() const { return CardFooter(shown_.race); }
std::string TRaceCard::ResultFooterText() const { return ResultFooter(shown_.race); }
std::string TRaceCard::OddsLineText(int type) const { return OddsLine(shown_.race, type); }

bool TRaceCard::HasResults() const {
  const int kind = shown_.race.DataKind();
  return kind >= 3 && kind != 9;
}

bool TRaceCard::CanFetch() const {
  const int kind = shown_.race.DataKind();
  return kind >= 2 && kind <= 6;
}

// The const overload reuses the switch below through const_cast; that switch only returns a
// reference and changes nothing.
const TCardGrid& TRaceCard::Grid(TCardGridId id) const { return const_cast<TRaceCard*>(this)->Grid(id); }

TCardGrid& TRaceCard::Grid(TCardGridId id) {
  switch (id) {
    case TCardGridId::HorseList: return horseList_;
    case TCardGridId::HorseInfo: return horseInfo_;
    case TCardGridId::Result: return result_;
    case TCardGridId::Tan: return tan_;
    case TCardGridId::Fuku: return fuku_;
    default: break;
  }
  // Only WakuRen to SanRenTan and unknown ids reach here. Clamping keeps any type inside
  // combinations_; for example WakuRen gives type 2, which is slot 0.
  const int type = std::clamp(GridBetType(id), kFirstCombinationType, kBetTypeCount - 1);
  return *combinations_[static_cast<std::size_t>(type - kFirstCombinationType)];
}

const THorse* TRaceCard::RunnerAt(TCardGridId id, int row) const {
  // Result rows are resolved by the result grid itself. HorseList and HorseInfo rows are positions
  // in the race's runner list.
  if (id == TCardGridId::Result) return result_.Horse(row);
  if (id != TCardGridId::HorseList && id != TCardGridId::HorseInfo) return nullptr;
  const auto& horses = shown_.race.Horses();
  return row >= 0 && row < static_cast<int>(horses.size()) ? &horses[static_cast<std::size_t>(row)] : nullptr;
}

int TRaceCard::RunnerRow(TCardGridId id, int horseID, int horseNo) const {
  // Scans until RunnerAt returns null, so the loop ends after the last runner. When horseID is 0
  // or below, the horse number decides the match.
  for (int row = 0;; ++row) {
    const THorse* horse = RunnerAt(id, row);
    if (horse == nullptr) return -1;
    if (horseID > 0 ? horse->HorseID() == horseID : horse->HorseNo() == horseNo) return row;
  }
}

int TRaceCard::HighlightRow(TCardGridId id) const {
  if (shown_.highlights.empty()) return 0;
  // Only the first highlight is looked up. A horse absent from this race falls back to row 0.
  const int row = RunnerRow(id, shown_.highlights.front(), 0);
  return row >= 0 ? row : 0;
}

TRaceCard::TPastRaces TRaceCard::PastRaces(int row, int column) const {
  TPastRaces past;
  const THorse* horse = RunnerAt(TCardGridId::HorseInfo, row);
  if (horse == nullptr || horse->PastRuns().empty()) return past;
  for (const THorseInfo55& run : horse->PastRuns()) past.races.emplace_back(static_cast<const TResult&>(run));
  // The list is non-empty here, so the clamp is valid: column 7 with three runs opens on index 2.
  past.index = std::clamp(column, 0, static_cast<int>(past.races.size()) - 1);
  past.highlights.push_back(horse->HorseID());
  for (const THorse& other : shown_.race.Horses()) {
    // The runner itself is skipped by address. Others are added only when their registration
    // number is above 0.
    if (&other != horse && other.HorseID() > 0) past.highlights.push_back(other.HorseID());
  }
  return past;
}
