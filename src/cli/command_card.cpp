// mizunara-cli card: one race card as the analysis sees it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/run_figure.h"
#include "analysis/score_race.h"
#include "analysis/surface_scale.h"
#include "app/sjis.h"
#include "cli/command.h"
#include "cli/cli_text.h"
#include "cli/table_text.h"
#include "database/horse_reader.h"
#include "database/race.h"
#include "database/race_cache.h"
#include "database/race_reader.h"
#include "database/race_texts.h"
#include "database/venue_table.h"
#include "views/race_card.h"

namespace {

// Bet type names indexed by type 0-7; they are converted to Shift-JIS where they are printed.
const char* const kBetNames[kBetTypeCount] = {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"};
// How many candidates of each type the card lists.
constexpr int kShown[kBetTypeCount] = {5, 5, 5, 8, 8, 8, 8, 10};

// Joins a bet's horse numbers with "→" for types 5 and 7 and with "-" for the others; a zero
// number ends the combination. For example, No {3, 7, 0} of type 3 gives "3-7".
std::string Combination(const TBetData& bet) {
  const char* separator = bet.Type == 5 || bet.Type == 7 ? "→" : "-";
  std::string text = std::to_string(bet.No[0]);
  for (int i = 1; i < 3 && bet.No[static_cast<std::size_t>(i)] != 0; ++i) {
    text += Utf8ToSjis(separator) + std::to_string(bet.No[static_cast<std::size_t>(i)]);
  }
  return text;
}

// One grid of the race card window, its header and rows tab-separated.
void PutGrid(const TRace& race, TCardGridId id) {
  // A card holding only this race, shown first so that its grids are filled before one is read.
  TRaceCard card({race}, 0);
  card.Show();
  const TCardGrid& grid = card.Grid(id);
  // Row 0 holds the captions, and TableText with true writes the rows tab-separated.
  std::vector<std::vector<std::string>> rows(1);
  for (int column = 0; column < grid.Columns(); ++column) rows[0].push_back(grid.Caption(column));
  for (int row = 0; row < grid.Rows(); ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int column = 0; column < grid.Columns(); ++column) cells.push_back(grid.Text(row, column));
  }
  Put(TableText(rows, true));
}

}  // namespace

int RunCard(const std::vector<std::string>& args) {
  // Only the key's length is checked here; a key that matches no race is caught below by Year 0.
  if (args.empty() || args[0].size() != 16) return UsageError("card takes one 16-character race key YYYYMMDDJJKKNNRR");
  bool tsv = false;
  TCardGridId grid = TCardGridId::HorseList;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // After the key, only one --tsv may follow, optionally with a grid name; without a name, the
    // horse list grid is printed.
    if (args[i] != "--tsv" || tsv) return UsageError("card takes a race key, then --tsv and a grid name");
    tsv = true;
    // The name is converted to Shift-JIS before it is matched against the grid names.
    if (i + 1 < args.size() && !CardGridOfName(Utf8ToSjis(args[++i]), grid)) {
      return UsageError("card --tsv takes one grid: 出馬表, 成績表, 単勝, 複勝, 枠連, 馬連, ワイド, 馬単, ３連複 or ３連単");
    }
  }
  TRaceID id;
  id.SetRaceKey(std::string_view(args[0]));
  TRace race(_CacheList != nullptr ? _CacheList->Race(id) : ReadRace(id));
  if (race.Year == 0) {
    std::fprintf(stderr, "mizunara-cli card: no race %s in the database\n", args[0].c_str());
    return 1;
  }
  // The grid is taken from the race as read, before the scoring below.
  if (tsv) {
    PutGrid(race, grid);
    return 0;
  }
  // The runners become the race's horses, and ScoreRace scores them. LevelFigure is taken only
  // after scoring and is passed as the reference to RunFigure and HorseScore.
  race.SetHorses(RunnersAsHorses(race, true));
  ScoreRace(race);
  const double reference = LevelFigure(race);

  Put(race.RaceKey() + "  " + race.RaceName() + "  " + race.OddsTimeText() + "\n");
  Put(Format("%04d/%02d/%02d", race.Year, race.Month, race.Day) + "(" + race.WeekdayText() + ") " +
      VenueName(race.Venue, 8) + " " + std::to_string(race.RaceNo) + "R  " + race.GradeLongText() + " " +
      race.AgeClassText() + " " + race.ClassConditionText(0) + " " + race.WeightTypeText() + "  " + race.TrackText() +
      " " + std::to_string(race.Distance()) + "m  " + race.GoingText() +
      (race.ExpectedPace() > 0 ? Format(SJ("  想定ペース %.4f").c_str(), race.ExpectedPace()) : std::string()) + "\n\n");
  // The header's captions stand over their columns, which line up by the
  // width the terminal shows (a mark such as "◎" takes one column).
  Put(Column(SJ("印"), 3) + RightColumn(SJ("番"), 3) + " " + Column(SJ("馬名"), 20) + " " + Column(SJ("性齢"), 4) +
      " " + RightColumn(SJ("斤量"), 5) + "  " + Column(SJ("騎手"), 10) + RightColumn(SJ("単勝"), 7) +
      RightColumn(SJ("単勝率"), 8) + RightColumn(SJ("ＳＰ"), 5) + " " + Column(SJ("間隔"), 4) + " " +
      Column(SJ("脚質"), 5) + " " + Column(SJ("近走ＳＰ"), 20) + RightColumn(SJ("着"), 3) + "\n");
  for (THorse& h : race.MutableHorses()) {
    std::string past;
    int shown = 0;
    // The figures are those the scoring computed and kept in the runs.
    for (THorseInfo55& run : h.MutablePastRuns()) {
      // At most five past runs are shown, each taking four characters (a figure or "   -" when it
      // is not positive), so five of them fill the 20-column field exactly.
      if (shown++ == 5) break;
      const double figure = RunFigure(run, reference);
      past += figure > 0 ? Format(" %3.0f", figure) : std::string("   -");
    }
    const double odds = h.WinOdds();
    const double score = HorseScore(h, reference);
    const int position = h.Position();
    // Odds are capped at 9999.9 to fit the " %6.1f" field. Missing odds (0 or below) leave seven
    // blanks, the same width as that field.
    Put(Column(h.MarkText(), 3) + Format("%3d ", h.HorseNo()) + Column(h.HorseName(), 20) + " " +
        Column(h.SexText() + std::to_string(h.Age()), 4) + " " + RightColumn(h.CarriedText(), 5) + "  " +
        Column(h.JockeyName(0), 10) +
        (odds > 0 ? Format(" %6.1f", std::min(odds, 9999.9)) : std::string("       ")) +
        Format("  %5.1f%%", h.WinProbability() * 100) + (score > 0 ? Format("  %3.0f", score) : std::string("    ")) +
        " " + Column(RestIntervalText(h.RestDays()), 4) + " " + Column(h.FigureGaugeText(), 5) + " " +
        Column(past, 20) + (position > 0 ? Format(" %2d", position) : std::string()) + "\n");
  }
  for (int type = 0; type < kBetTypeCount; ++type) {
    // At most kShown[type] candidates are listed; a type with none is skipped, header included.
    const int count = std::min(race.BetCount(type), kShown[type]);
    if (count == 0) continue;
    // Each caption stands right above (or, 払戻, at the start of) its numbers.
    Put("\n" + Column(Utf8ToSjis(kBetNames[type]), 12) + RightColumn(SJ("確率"), 7) + RightColumn(SJ("オッズ"), 9) +
        RightColumn(SJ("期待値"), 8) + SJ("  払戻") + "\n");
    for (int n = 0; n < count; ++n) {
      const TBetData bet = race.Bet(type, n);
      const double odds = race.BetOdds(type, n);
      // Value is printed as the probability, and odds × Value as the expected value. For example,
      // 12.5% at odds 9.6 gives 1.20.
      std::string line = "  " + Column(Combination(bet), 10) + Format(" %5.1f%%", bet.Value * 100.0);
      line += odds > 0 ? Format("  %7.1f  %6.2f", odds, odds * bet.Value) : std::string("        -       -");
      // The payout column appears only when the payout is positive.
      if (bet.Payout > 0) line += Format("  %d", bet.Payout);
      Put(line + "\n");
    }
  }
  return 0;
}
