/*
 * Three grids implement TCardGrid over one shared TCardRace held by reference, so each cell
 * reflects the race and level in it at the moment it is asked, with nothing copied. Text and
 * Colours pick the cell by the column constants of card_column or result_column, and rows outside
 * the runners give empty text and no colours. The card and past-form grids always report at least
 * one row; the result grid can have none. The helpers above the grids give the card and result
 * grids the same name, sex-age, person and colour cells.
 */
#include "views/runner_grids.h"

#include <algorithm>
#include <array>

#include "analysis/person_list.h"
#include "analysis/run_figure.h"
#include "analysis/score_race.h"
#include "app/format_text.h"
#include "app/number_text.h"
#include "app/sjis.h"
#include "database/race_texts.h"
#include "database/venue_table.h"

namespace {

constexpr TColour kBlack{0, 0, 0, false};

// The order must match the card_column constants.
const std::array<std::string, 13>& CardCaptions() {
  static const std::array<std::string, 13> captions = {
      SJ("馬"),     SJ("印"),     SJ("馬名"),   SJ("性齢"),   SJ("斤量"), SJ("騎手"), SJ("調教師"),
      SJ("馬体重"), SJ("オッズ"), SJ("単勝率"), SJ("ＳＰ"), SJ("間隔"), SJ("脚質"),
  };
  return captions;
}

// The order must match the result_column constants.
const std::array<std::string, 16>& ResultCaptions() {
  static const std::array<std::string, 16> captions = {
      SJ("着"),     SJ("馬"),   SJ("印"),   SJ("馬名"), SJ("性齢"), SJ("斤量"),   SJ("騎手"), SJ("調教師"),
      SJ("タイム"), SJ("着差"), SJ("上り"), SJ("脚質"), SJ("ＳＰ"), SJ("オッズ"), SJ("人"),   SJ("馬体重"),
  };
  return captions;
}

template <std::size_t N>
std::string CaptionOf(const std::array<std::string, N>& captions, int column) {
  // A column outside the captions gives an empty caption.
  return column >= 0 && column < static_cast<int>(N) ? captions[static_cast<std::size_t>(column)] : std::string();
}

// The statistics value of a person of the runner for the race, 0 without
// the person lists.
double Statistic(const TRace& race, TPersonList* list, int code) {
  // The value is for this race's date, track and distance; the callers multiply it by 100.
  return list == nullptr ? 0 : list->StatisticsValue(code, race.DateNumber(), race.Track(), race.Distance());
}

std::string NameText(const THorse& horse) {
  // The blinker mark takes at least one column before the name.
  return Format("%1s%s", horse.BlinkerText().c_str(), horse.HorseName().c_str());
}

std::string SexAgeText(const TRace& race, const THorse& horse) {
  // The age is taken in the race's year.
  return Format("%2s%2s", horse.SexText().c_str(), TwoColumnNumber(horse.AgeIn(race.GetYear())).c_str());
}

// Cut to 8 bytes, then left-justified to 8, so the statistic after it lines up.
std::string PersonText(const std::string& name) { return Format("%-8s", SjisCut(name, 8).c_str()); }

// Black on the band colour of a figure.
TCellColours BandColours(double figure) { return {kBlack, RatingColour(figure)}; }

TCellColours FrameColours(int frame) { return {FrameTextColour(frame), FrameBackColour(frame)}; }

TCellColours JockeyColours(const THorse& horse) {
  // No background unless the jockey changed, which gets highlight colour 1.
  TCellColours colours{AffiliationColour(horse.JockeyData().EastWest), std::nullopt};
  if (horse.JockeyChanged()) colours.back = HighlightColour(1);
  return colours;
}

TCellColours TrainerColours(const THorse& horse) { return {AffiliationColour(horse.EastWest()), std::nullopt}; }

}  // namespace

TCellColours HighlightColours(const TCardRace& shown, int horseID) {
  const auto& list = shown.highlights;
  // Only the first occurrence counts; the head of the list is the opened horse.
  const auto found = std::find(list.begin(), list.end(), horseID);
  if (horseID <= 0 || found == list.end()) return {};
  // Yellow for the horse the window was opened on, green for its rivals.
  return {std::nullopt, HighlightColour(found == list.begin() ? 1 : 3)};
}

// ---- HorseListView.

int THorseListGrid::Columns() const { return static_cast<int>(CardCaptions().size()); }

std::string THorseListGrid::Caption(int column) const { return CaptionOf(CardCaptions(), column); }

// At least one row: with no runners the grid shows one row whose Horse is null, so its cells are
// empty.
int THorseListGrid::Rows() const { return std::max(1, static_cast<int>(shown_.race.Horses().size())); }

const THorse* THorseListGrid::Horse(int row) const {
  const auto& horses = shown_.race.Horses();
  return row >= 0 && row < static_cast<int>(horses.size()) ? &horses[static_cast<std::size_t>(row)] : nullptr;
}

std::string THorseListGrid::Text(int row, int column) const {
  const THorse* horse = Horse(row);
  if (horse == nullptr) return "";
  const TRace& race = shown_.race;
  using namespace card_column;
  switch (column) {
    case kHorseNo:
      // A horse with frame 0 shows "仮" in place of its number.
      return horse->Frame() == 0 ? SJ("仮") : Format("%2s", TwoColumnNumber(horse->HorseNo()).c_str());
    case kMark: return horse->MarkText();
    case kName: return NameText(*horse);
    case kSexAge: return SexAgeText(race, *horse);
    case kCarried: return Format("%4s", horse->CarriedText().c_str());
    case kJockey:
      // Eight bytes of name, then the statistic as a whole percent: 0.13 gives "13".
      return PersonText(horse->JockeyName(8)) +
             Format("%2.0f", Statistic(race, _JockeyList, horse->JockeyCode()) * 100);
    case kTrainer:
      return PersonText(horse->TrainerName(8)) +
             Format("%2.0f", Statistic(race, _TrainerList, horse->TrainerCode()) * 100);
    case kBodyWeight: return Format("%1s", horse->BodyWeightText().c_str());
    case kOdds: {
      // A scratched horse shows no odds even when it has some.
      const double odds = horse->Scratched() ? 0 : horse->WinOdds();
      return odds > 0 ? Format("%6.1f", odds) : std::string();
    }
    case kWinRate: {
      const double p = horse->WinProbability();
      // A probability of 0.253 gives " 25.3%"; 0 or less gives an empty cell.
      return p > 0 ? Format("%5.1f%%", p * 100) : std::string();
    }
    case kFigure: {
      // The figure depends on the level in the shared race; a figure of 0 or less leaves the cell
      // empty.
      const double figure = HorseScore(*horse, shown_.level);
      return figure > 0 ? Format("%4.1f", figure) : std::string();
    }
    case kInterval: return Format("%4s", RestIntervalText(horse->RestDays()).c_str());
    case kStyle: return Format("%5s", horse->Scratched() ? "" : horse->FigureGaugeText().c_str());
    default: return "";
  }
}

TCellColours THorseListGrid::Colours(int row, int column) const {
  const THorse* horse = Horse(row);
  if (horse == nullptr) return {};
  using namespace card_column;
  switch (column) {
    case kHorseNo: return FrameColours(horse->Frame());
    case kName: return HighlightColours(shown_, horse->HorseID());
    case kJockey: return JockeyColours(*horse);
    case kTrainer: return TrainerColours(*horse);
    // A negative figure is coloured as 0.
    case kFigure: return BandColours(std::max(HorseScore(*horse, shown_.level), 0.0));
    default: return {};
  }
}

// ---- HorseInfoListView.

int THorseInfoGrid::Columns() const {
  // Starts at 1, so a race with no past runs still has one column.
  std::size_t longest = 1;
  for (const THorse& horse : shown_.race.Horses()) longest = std::max(longest, horse.PastRuns().size());
  return static_cast<int>(longest);
}

std::string THorseInfoGrid::Caption(int column) const {
  // Column 0 is captioned "  1前", column 1 "  2前".
  return column >= 0 && column < Columns() ? Format("%3d", column + 1) + SJ("前") : std::string();
}

int THorseInfoGrid::Rows() const { return std::max(1, static_cast<int>(shown_.race.Horses().size())); }

double THorseInfoGrid::Figure(int row, int column) const {
  auto& horses = shown_.race.MutableHorses();
  if (row < 0 || row >= static_cast<int>(horses.size())) return 0;
  auto& runs = horses[static_cast<std::size_t>(row)].MutablePastRuns();
  if (column < 0 || column >= static_cast<int>(runs.size())) return 0;
  // Out-of-range rows or runs give 0, which Text and Colours read as no figure.
  return RunFigure(runs[static_cast<std::size_t>(column)], shown_.level);
}

std::string THorseInfoGrid::Text(int row, int column) const {
  const auto& horses = shown_.race.Horses();
  if (row < 0 || row >= static_cast<int>(horses.size())) return "";
  const auto& runs = horses[static_cast<std::size_t>(row)].PastRuns();
  if (column < 0 || column >= static_cast<int>(runs.size())) return "";
  const THorseInfo55& run = runs[static_cast<std::size_t>(column)];
  // The surface's letter when the run was on another surface than this race.
  std::string text = run.SurfaceKind() == shown_.race.SurfaceKind() ? " " : run.TrackLetter(false);
  // An empty letter is replaced by a space so the cell keeps its width.
  if (text.empty()) text = " ";
  const double figure = Figure(row, column);
  // The figure wins; without one, a normal run shows its venue and an abnormal run its abnormality
  // text.
  if (figure > 0) return text + Format("%4.1f", figure);
  if (run.Abnormality() == 0) return text + Format("%4s", VenueName(run.GetVenue(), 4).c_str());
  return text + Format("%4s", run.AbnormalityText(4).c_str());
}

TCellColours THorseInfoGrid::Colours(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(shown_.race.Horses().size())) return {};
  // Cells without a figure get the band colour of 0.
  return BandColours(Figure(row, column));
}

// ---- ResultListView.

int TResultGrid::Columns() const { return static_cast<int>(ResultCaptions().size()); }

std::string TResultGrid::Caption(int column) const { return CaptionOf(ResultCaptions(), column); }

// No minimum here: a race without ranked runners has zero rows.
int TResultGrid::Rows() const { return static_cast<int>(shown_.race.RankedHorses().size()); }

const THorse* TResultGrid::Horse(int row) const {
  const auto& horses = shown_.race.RankedHorses();
  return row >= 0 && row < static_cast<int>(horses.size()) ? &horses[static_cast<std::size_t>(row)] : nullptr;
}

std::string TResultGrid::Text(int row, int column) const {
  const THorse* horse = Horse(row);
  if (horse == nullptr) return "";
  const TRace& race = shown_.race;
  using namespace result_column;
  switch (column) {
    case kPlace:
      return Format("%2s", horse->Abnormality() == 0 ? TwoColumnNumber(horse->Position()).c_str()
                                                      : horse->AbnormalityText(2).c_str());
    case kHorseNo: return TwoColumnNumber(horse->HorseNo());
    case kMark: return Format("%2s", horse->MarkText().c_str());
    case kName: return NameText(*horse);
    case kSexAge: return SexAgeText(race, *horse);
    case kCarried: return Format("%4s", horse->CarriedText().c_str());
    case kJockey: return PersonText(horse->JockeyName(8));
    case kTrainer: return PersonText(horse->TrainerName(8));
    case kTime: {
      const int time = horse->Time();
      // The time is in tenths of a second, 600 a minute: 1234 gives "2.03.4".
      return time > 0 ? Format("%1d.%04.1f", time / 600, (time % 600) * 0.1) : std::string();
    }
    // A margin of 0 shows nothing.
    case kMargin: return horse->Margin(0) != 0 ? horse->MarginText() : std::string();
    case kLast3F: {
      const int last = horse->LastFurlongs(3);
      // The last three furlongs, in tenths (345 gives "34.5"), are shown only for track codes
      // below 100.
      return last > 0 && race.Track() < 100 ? Format("%4.1f", last * 0.1) : std::string();
    }
    case kStyle: return Format("%5s", horse->PositionGaugeText().c_str());
    case kFigure: {
      const double figure = HorseRunFigure(*horse, shown_.level);
      return figure > 0 ? Format("%4.1f", figure) : std::string();
    }
    case kOdds: {
      const double odds = horse->WinOdds();
      return odds > 0 ? Format("%6.1f", odds) : std::string();
    }
    case kPopularity: return TwoColumnNumber(horse->Popularity());
    case kBodyWeight: return Format("%1s", horse->BodyWeightText().c_str());
    default: return "";
  }
}

TCellColours TResultGrid::Colours(int row, int column) const {
  const THorse* horse = Horse(row);
  if (horse == nullptr) return {};
  using namespace result_column;
  switch (column) {
    case kHorseNo: return FrameColours(horse->Frame());
    case kName: return HighlightColours(shown_, horse->HorseID());
    case kJockey: return JockeyColours(*horse);
    case kTrainer: return TrainerColours(*horse);
    case kTime:
      // A record time.
      return horse->RecordFlag() == 2 ? TCellColours{std::nullopt, FrameBackColour(3)} : TCellColours{};
    case kFigure: return BandColours(std::max(HorseRunFigure(*horse, shown_.level), 0.0));
    case kPopularity: {
      const int popularity = horse->Popularity();
      // Only the three most popular horses are coloured, with highlight colours 1 to 3 by
      // popularity, so the favourite shares colour 1 with the opened horse.
      if (popularity < 1 || popularity > 3) return {};
      return {std::nullopt, HighlightColour(popularity)};
    }
    default: return {};
  }
}
