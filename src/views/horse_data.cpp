/*
 * Builds what a horse data window shows without its widgets: the caption, the particulars, and a
 * grid of the horse's past runs with a text and colours for each cell. THorseData owns the list of
 * horses the window steps through. It points grid_ at the shown horse together with a level figure
 * taken from the opening race, so the grid has to be reset whenever index_ changes. Reload and the
 * free read functions fetch horses from the database with all their past runs. RunRaces hands
 * those runs on as races, along with the horses to pick out.
 */
#include "views/horse_data.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/person_list.h"
#include "analysis/run_figure.h"
#include "analysis/surface_scale.h"
#include "app/format_text.h"
#include "app/number_text.h"
#include "app/sjis.h"
#include "database/breeding_horse.h"
#include "database/horse_reader.h"
#include "database/race_texts.h"
#include "views/race_list_row.h"

namespace {

// Venue numbers 1 to 10 make RunNameText add the class text after a short race name.
constexpr int kLastJraVenue = 10;
constexpr TColour kBlack{0, 0, 0, false};
constexpr TColour kRed{255, 0, 0, false};

// Built on first use and indexed by the run_column values.
const std::array<std::string, run_column::kCount>& RunCaptions() {
  static const std::array<std::string, run_column::kCount> captions = {
      SJ("年月日"), SJ("間隔"), SJ("開催  "), SJ("競走名  "), SJ("斤量"), SJ("騎手    "), SJ("調教師  "),
      SJ("頭"),     SJ("馬"),   SJ("人"),     SJ("着"),       SJ("コース"), SJ("状"),     SJ("タイム"),
      SJ("着差"),   SJ("上り"), SJ("脚質 "),  SJ("ＳＰ"),     SJ("体重"),
  };
  return captions;
}

// Cut with SjisCut to 8 and then left-aligned in 8 columns, so the names line up.
std::string PersonText(const std::string& name) { return Format("%-8s", SjisCut(name, 8).c_str()); }

bool SameRace(const TRaceID& a, const TRaceID& b) {
  return a.DateNumber() == b.DateNumber() && a.RaceCode() == b.RaceCode();
}

// A margin is shown for a final runner record with a margin below 9999.
bool ShowsMargin(const THorseInfo55& run) {
  const int kind = run.TResultInfo::DataKind();
  return kind >= 6 && kind <= 10 && run.TimeDiff() < 9999;
}

// Uses the arrival order when there is one, else the position.
bool Won(const THorseInfo55& run) { return (run.Arrival() > 0 ? run.Arrival() : run.Position()) == 1; }

std::string PrizeLine(const THorse& horse, int kind) {
  // Sums for index 0 (平地) and index 1 (障害), each divided by 100 for the 万円 text.
  return Format(SJ("平地：%7d万円 障害：%7d万円").c_str(), horse.PrizeSum(kind, 0) / 100,
                horse.PrizeSum(kind, 1) / 100);
}

std::string BirthDateText(int date) {
  if (date <= 0) return "";
  // The date holds year, month and day as decimal digits; only the year shows when the month or
  // day part is 0.
  std::string text = Format(SJ("%4d年").c_str(), date / 10000);
  const int month = date / 100 % 100, day = date % 100;
  if (month > 0 && day > 0) text += Format(SJ("%2d月%2d日").c_str(), month, day);
  return text;
}

}  // namespace

std::string HorseDataCaption(int mode, const TResult& opening, const THorse& horse) {
  std::string text;
  // A single-horse window gets no prefix. Otherwise, a race with DataKind 1 or below is marked 仮想,
  // a card-order list shows the horse number, a runner with an abnormality shows its text, and any
  // other runner shows its finishing position.
  if (mode != kSingleHorse) {
    if (opening.DataKind() <= 1) {
      text = SJ("仮想 ");
    } else if (mode == kCardOrder) {
      text = Format(SJ("%2s番 ").c_str(), TwoColumnNumber(horse.HorseNo()).c_str());
    } else if (horse.Abnormality() != 0) {
      text = Format("%4s ", horse.AbnormalityText(4).c_str());
    } else {
      text = Format(SJ("%2s着 ").c_str(), TwoColumnNumber(horse.Position()).c_str());
    }
  }
  if (!horse.HorseMarkText().empty()) text += horse.HorseMarkText() + " ";
  text += horse.HorseName() + " ";
  text += Format("%2s", horse.SexText().c_str()) + TwoColumnNumber(horse.AgeIn(opening.GetYear()));
  return text;
}

THorseParticulars HorseParticulars(const THorse& horse) {
  THorseParticulars p;
  // One ancestor name per pedigree button, in kPedigreeButtons order.
  for (std::size_t i = 0; i < kPedigreeButtons.size(); ++i) p.pedigree[i] = horse.AncestorName(kPedigreeButtons[i]);
  // The coat texts name the colour with its 毛 already ("鹿毛").
  p.coat = horse.CoatText();
  p.birthDate = BirthDateText(horse.Data().BirthDate);
  p.trainer = horse.TrainerName(0);
  p.trainerColour = AffiliationColour(horse.EastWest());
  p.breeder = horse.BreederName();
  p.area = horse.Data().Area;
  p.owner = horse.OwnerName();
  p.prizes = {PrizeLine(horse, kMainPrize), PrizeLine(horse, kAddedPrize), PrizeLine(horse, kEarnedPrize)};
  return p;
}

std::string RunNameText(const TResult& race) {
  // With a short name, a grade of 3 or more adds the grade text, and condition 99 or venues 1 to
  // 10 add the class text, each after a 6-wide name; other races show the name at 8. Without a
  // short name, the class text is cut to 8. The exception is condition 0, which shows that text
  // only when AgeClass ends in 6 and a single space otherwise.
  const int condition = race.Condition(4);
  if (!race.ShortName(8).empty()) {
    if (race.Grade() >= 3) return race.ShortName(6) + Format("%-2s", race.GradeShortText().c_str());
    if (condition == 99 || (race.GetVenue() >= 1 && race.GetVenue() <= kLastJraVenue)) {
      return race.ShortName(6) + Format("%-2s", race.ClassConditionText(2).c_str());
    }
    return race.ShortName(8);
  }
  if (condition == 0) return race.AgeClass() % 10 == 6 ? SjisCut(race.ClassConditionText(8), 8) : " ";
  return SjisCut(race.ClassConditionText(8), 8);
}

// ---- The grid of runs.

std::string THorseRunsGrid::Caption(int column) const {
  return column >= 0 && column < run_column::kCount ? RunCaptions()[static_cast<std::size_t>(column)] : "";
}

int THorseRunsGrid::Rows() const {
  // At least one row, so a horse without runs still shows one row; Run returns null for it and
  // every cell is blank.
  return horse_ == nullptr ? 1 : std::max(1, static_cast<int>(horse_->PastRuns().size()));
}

THorseInfo55* THorseRunsGrid::Run(int row) const {
  if (horse_ == nullptr) return nullptr;
  auto& runs = horse_->MutablePastRuns();
  return row >= 0 && row < static_cast<int>(runs.size()) ? &runs[static_cast<std::size_t>(row)] : nullptr;
}

std::string THorseRunsGrid::Text(int row, int column) const {
  THorseInfo55* run = Run(row);
  if (run == nullptr) return "";
  using namespace run_column;
  switch (column) {
    case kDate: {
      std::string text = Format("%02d", run->GetYear() % 100);
      if (run->GetMonth() > 0) text += Format("%02d%02d", run->GetMonth(), run->GetDay());
      return text;
    }
    case kInterval: return Format("%4s", RestIntervalText(run->Interval()).c_str());
    case kMeeting: return RaceListCell(*run, 1);
    case kName: return RunNameText(*run);
    case kCarried: return Format("%4s", run->CarriedText().c_str());
    case kJockey: return PersonText(run->JockeyName(8));
    case kTrainer: return PersonText(run->TrainerName(8));
    case kField: return TwoColumnNumber(run->Registered() > 0 ? run->Registered() : run->Starters());
    case kHorseNo: return TwoColumnNumber(run->HorseNo());
    case kPopularity: return TwoColumnNumber(run->Popularity());
    case kPlace: return run->Position() > 0 ? TwoColumnNumber(run->Position()) : run->AbnormalityText(2);
    case kCourse:
      return run->Track() > 0 ? Format("%2s%4d", run->TrackLetter(true).c_str(), run->Distance()) : std::string();
    case kGoing: return Format("%2s", run->GoingText().c_str());
    case kTime: {
      const int time = run->Time();
      // Time is in tenths of a second: 1234 gives 2 minutes and 3.4 seconds, shown as 2.03.4.
      return time > 0 ? Format("%1d.%04.1f", time / 600, (time % 600) * 0.1) : std::string();
    }
    case kMargin: {
      if (!ShowsMargin(*run)) return "";
      const double seconds = std::abs(run->TimeDiff()) * 0.1;
      // The winner's margin is shown with a minus sign; the others show its absolute value.
      return Won(*run) ? Format("-%3.1f", seconds) : Format("%4.1f", seconds);
    }
    case kLast3F: {
      const int last = run->LastFurlongs(3);
      // Shown only for a positive value, in tenths, and a track number below 100.
      return last > 0 && run->Track() < 100 ? Format("%4.1f", last * 0.1) : std::string();
    }
    case kStyle: return Format("%5s", run->PositionGaugeText().c_str());
    case kFigure: {
      // RunFigure rates the run against level_, the level taken from the opening race; a figure of
      // 0 or less shows blank.
      const double figure = RunFigure(*run, level_);
      return figure > 0 ? Format("%4.1f", figure) : std::string();
    }
    case kBodyWeight: return run->BodyWeight() > 0 ? Format("%4d", run->BodyWeight()) : std::string();
    default: return "";
  }
}

TCellColours THorseRunsGrid::Colours(int row, int column) const {
  THorseInfo55* run = Run(row);
  if (run == nullptr) return {};
  using namespace run_column;
  switch (column) {
    // The run that is the opening race itself has its date in red.
    case kDate: return SameRace(*run, opening_) ? TCellColours{kRed, std::nullopt} : TCellColours{};
    case kMeeting:
      return run->GetVenue() == opening_.GetVenue() ? TCellColours{std::nullopt, HighlightColour(1)} : TCellColours{};
    case kJockey: return {AffiliationColour(run->JockeyData().EastWest), std::nullopt};
    case kTrainer: return {AffiliationColour(run->EastWest()), std::nullopt};
    case kPopularity:
    case kPlace: {
      // Popularities and places 1 to 3 get the highlight colour of that number.
      const int n = column == kPopularity ? run->Popularity() : run->Position();
      if (n < 1 || n > 3) return {};
      return {std::nullopt, HighlightColour(n)};
    }
    case kMargin:
      return ShowsMargin(*run) && Won(*run) ? TCellColours{std::nullopt, HighlightColour(1)} : TCellColours{};
    // Negative figures are coloured as 0, and the text is always black.
    case kFigure: return {kBlack, RatingColour(std::max(RunFigure(*run, level_), 0.0))};
    default: return {};
  }
}

// ---- The window's state.

THorseData::THorseData(TRace opening, int mode, int index, std::vector<THorse> horses)
    : opening_(std::move(opening)), mode_(mode), horses_(std::move(horses)) {
  // An empty list shows an empty horse.
  if (horses_.empty()) horses_.emplace_back();
  // An index outside the list falls back to the first horse.
  index_ = index >= 0 && index < static_cast<int>(horses_.size()) ? index : 0;
  // An opening race without a year gives level 0.
  level_ = opening_.GetYear() > 0 ? LevelFigure(opening_) : 0;
  // grid_ keeps a pointer into horses_, so horses_ must not change size while the grid is in use.
  grid_.SetHorse(&horses_[static_cast<std::size_t>(index_)], level_);
}

bool THorseData::Move(int step) {
  const int count = static_cast<int>(horses_.size());
  if (count < 2) return false;
  // Wraps both ways: with 5 horses, index 0 and step -1 give (-1 % 5 + 5) % 5 = 4.
  index_ = ((index_ + step) % count + count) % count;
  grid_.SetHorse(&horses_[static_cast<std::size_t>(index_)], level_);
  return true;
}

void THorseData::Reload() {
  THorse& shown = horses_[static_cast<std::size_t>(index_)];
  if (shown.HorseID() <= 0) return;
  THorse fresh = ReadHorse(shown.HorseID(), true);
  // A horse the database no longer knows stays as it was.
  if (fresh.HorseID() <= 0) return;
  // The shown horse's TResult and TResultInfo parts replace those of the fresh read, so only the
  // horse's own data and runs are renewed.
  static_cast<TResult&>(fresh) = static_cast<const TResult&>(shown);
  static_cast<TResultInfo&>(fresh) = static_cast<const TResultInfo&>(shown);
  fresh.PreparePastRuns(kAllRuns);
  // Assigned in place, so the grid's pointer stays on this element.
  shown = std::move(fresh);
}

int THorseData::RunRow(int dateNumber, int raceCode) const {
  const auto& runs = Horse().PastRuns();
  for (int row = 0; row < static_cast<int>(runs.size()); ++row) {
    const THorseInfo55& run = runs[static_cast<std::size_t>(row)];
    if (run.DateNumber() == dateNumber && run.RaceCode() == raceCode) return row;
  }
  return -1;
}

// A -1 from RunRow becomes row 0, so the first run is chosen when the opening race is not among
// the runs.
int THorseData::OpeningRow() const {
  const int row = RunRow(opening_.DateNumber(), opening_.RaceCode());
  return row >= 0 ? row : 0;
}

THorseData::TRunRaces THorseData::RunRaces(int row) const {
  TRunRaces result;
  const auto& runs = Horse().PastRuns();
  if (row < 0 || row >= static_cast<int>(runs.size())) return result;
  // Every run becomes a race, and index points at the chosen one.
  for (const THorseInfo55& run : runs) result.races.emplace_back(static_cast<const TResult&>(run));
  result.index = row;
  const THorse& shown = Horse();
  // The shown horse goes first, then every other horse with an ID, in list order.
  if (shown.HorseID() > 0) result.highlights.push_back(shown.HorseID());
  for (const THorse& other : horses_) {
    if (&other != &shown && other.HorseID() > 0) result.highlights.push_back(other.HorseID());
  }
  return result;
}

std::vector<THorse> RunnersWithAllRuns(const TResult& race, const std::vector<THorse>& shown) {
  std::vector<THorse> all = RunnersAsHorses(race, true, true);
  std::vector<THorse> ordered;
  ordered.reserve(shown.size());
  for (const THorse& horse : shown) {
    // Matched by horse ID when there is one, else by horse number. A horse not found keeps the
    // shown copy, and the result keeps the shown order.
    const auto found = std::find_if(all.begin(), all.end(), [&](const THorse& h) {
      return horse.HorseID() > 0 ? h.HorseID() == horse.HorseID() : h.HorseNo() == horse.HorseNo();
    });
    ordered.push_back(found != all.end() ? *found : horse);
  }
  return ordered;
}

THorse ReadHorseWithRuns(int horseID) {
  THorse horse = ReadHorse(horseID, true);
  // Runs are prepared only for a horse the database returned.
  if (horse.HorseID() > 0) horse.PreparePastRuns(kAllRuns);
  return horse;
}

int AncestorHorseID(const THorse& horse, int ancestor) {
  if (ancestor < 0 || ancestor >= kAncestorCount) return 0;
  const std::int64_t number = horse.Data().Pedigree[static_cast<std::size_t>(ancestor)];
  if (number <= 0) return 0;
  // Gives 0 for an ancestor index outside kAncestorCount or a pedigree number of 0 or less;
  // otherwise the breeding-horse record supplies the ID.
  return LookUpBreedingHorse(number).HorseID();
}
