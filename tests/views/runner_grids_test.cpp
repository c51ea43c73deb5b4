// The runner grids of the race card: every cell of a runner row byte for
// byte, the past-form cells, the result rows and their colours.
#include "views/runner_grids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/process_objects.h"
#include "app/sjis.h"
#include "card_fixture.h"
#include "support/temp_home.h"

namespace {

using card::MakeCard;
using card::TRaceSpec;
using card::TRunnerSpec;

// Each colour holds red, green and blue from 0 to 255 and a flag, which is false in all five.
constexpr TColour kBlack{0, 0, 0, false};
constexpr TColour kWhite{255, 255, 255, false};
constexpr TColour kYellow{255, 255, 0, false};
constexpr TColour kLime{0, 255, 0, false};
constexpr TColour kRed{255, 0, 0, false};

class RunnerGrids : public ::testing::Test {
 protected:
  void SetUp() override { CreateProcessObjects(); }
  void TearDown() override { DestroyProcessObjects(); }

  // Collects every cell of one row as UTF-8, so a whole row compares in one expectation.
  static std::vector<std::string> Row(const TCardGrid& grid, int row) {
    std::vector<std::string> texts;
    for (int column = 0; column < grid.Columns(); ++column) texts.push_back(SjisToUtf8(grid.Text(row, column)));
    return texts;
  }

  TTempHome home_;
};

TEST_F(RunnerGrids, CardRowsOfARunnerAScratchedOneAndOneBeforeTheDraw) {
  TRunnerSpec first;
  first.horseNo = 3;
  first.name = "ミズナラスター";
  first.blinker = true;
  first.sex = 2;
  first.carried = 550;
  first.jockey = "ルメール";
  first.bodyWeight = 480;
  first.odds = 123;
  first.mark = 1;
  first.probability = 0.2346;
  TRunnerSpec scratched;
  scratched.horseNo = 12;
  scratched.abnormality = '3';  // 取消
  scratched.odds = 55;
  scratched.mark = 12;
  TRunnerSpec undrawn;
  undrawn.horseNo = 14;
  undrawn.frame = 0;
  // A `TCardRace` holds the race, a 0 and a list of horse IDs to highlight; this one has none.
  TCardRace shown{MakeCard({}, {first, scratched, undrawn}), 0, {}};
  const THorseListGrid grid(shown);
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.Columns(), 13);
  EXPECT_EQ(SjisToUtf8(grid.Caption(0)), "馬");
  EXPECT_EQ(SjisToUtf8(grid.Caption(12)), "脚質");
  // Without people statistics the jockey and trainer values are 0; a
  // debutant's weight is marked 初; the scoring has given no figure; the
  // one-column formats leave a blank where there is nothing to show.
  const std::vector<std::string> row0 = {"３", "◎1", "Bミズナラスター", "牝４", "  55", "ルメール 0",
                                         "藤沢     0", "480 初", "  12.3", " 23.5%", "", "    ", "     "};
  // 550 carried shows as "  55" and odds of 123 as "  12.3". A probability of 0.2346 rounds to "
  // 23.5%", and the blinker puts "B" before the name.
  EXPECT_EQ(Row(grid, 0), row0);
  // The scratched runner shows "‥ " and blank weight, odds and figure, even though its odds and
  // mark were given.
  const std::vector<std::string> row1 = {"12", "‥ ", " ミズナラ", "牡４", "  57", "武豊     0",
                                         "藤沢     0", " ", "", "", "", "    ", "     "};
  EXPECT_EQ(Row(grid, 1), row1);
  // Frame 0 shows "仮" and a blank mark.
  EXPECT_EQ(Row(grid, 2)[0], "仮");
  EXPECT_EQ(Row(grid, 2)[1], "   ");
  // A row past the last runner reads as empty.
  EXPECT_EQ(grid.Text(3, 0), "");
}

TEST_F(RunnerGrids, AnEmptyCardHasOneEmptyRow) {
  TCardRace shown{MakeCard({}, {}), 0, {}};
  const THorseListGrid card(shown);
  const THorseInfoGrid info(shown);
  EXPECT_EQ(card.Rows(), 1);
  EXPECT_EQ(card.Text(0, 2), "");
  EXPECT_EQ(info.Rows(), 1);
  EXPECT_EQ(info.Columns(), 1);
  // The info grid keeps one column, captioned "  1前", even with no runners.
  EXPECT_EQ(SjisToUtf8(info.Caption(0)), "  1前");
}

TEST_F(RunnerGrids, CardColours) {
  TRunnerSpec one, two;
  one.horseNo = 1;
  two.horseNo = 4;
  TRace race = MakeCard({}, {one, two});
  // A negative jockey code turns only that runner's jockey cell yellow.
  race.MutableHorses()[1].SetJockeyCode(-5);  // changed on the day
  // The first ID in the list belongs to the row drawn yellow, and the other listed horses are
  // drawn green.
  TCardRace shown{race, 0, {2001100004, 2001100001}};
  const THorseListGrid grid(shown);
  using namespace card_column;
  // Frame 1 black on white, frame 2 white on black.
  EXPECT_EQ(grid.Colours(0, kHorseNo), (TCellColours{kBlack, kWhite}));
  EXPECT_EQ(grid.Colours(1, kHorseNo), (TCellColours{kWhite, kBlack}));
  // The horse opened on in yellow, its rivals green.
  EXPECT_EQ(grid.Colours(1, kName), (TCellColours{std::nullopt, kYellow}));
  EXPECT_EQ(grid.Colours(0, kName), (TCellColours{std::nullopt, kLime}));
  EXPECT_FALSE(grid.Colours(0, kJockey).back.has_value());
  EXPECT_EQ(grid.Colours(1, kJockey).back, kYellow);
  // No figure: black on the lowest band.
  EXPECT_EQ(grid.Colours(0, kFigure), (TCellColours{kBlack, kWhite}));
  // The odds cell gets no colours at all.
  EXPECT_EQ(grid.Colours(0, kOdds), TCellColours{});

  // Without highlight IDs the name cell gets no colours.
  TCardRace plain{race, 0, {}};
  EXPECT_EQ(THorseListGrid(plain).Colours(1, kName), TCellColours{});
}

TEST_F(RunnerGrids, PastFormCellsGiveTheSurfaceAndWhereOrWhatWentWrong) {
  TRaceSpec today;  // turf
  TRaceSpec dirt;
  dirt.key = "2005050708020611";  // Kyoto
  dirt.dataKind = '7';
  dirt.track = 23;
  TRaceSpec turf;
  turf.key = "2005041006030511";  // Nakayama
  turf.dataKind = '7';
  TRunnerSpec runner;
  TRunnerSpec fell = runner;
  fell.abnormality = '4';  // 中止
  TRace card = MakeCard(today, {runner, runner});
  THorse& horse = card.MutableHorses()[0];
  // Newest first: the dirt race, then the turf one where it fell.
  THorseInfo55 newest, older;
  const TRace dirtRace = MakeCard(dirt, {runner});
  const TRace turfRace = MakeCard(turf, {fell});
  newest.SetRace(dirtRace, dirtRace.Horses()[0]);
  older.SetRace(turfRace, turfRace.Horses()[0]);
  horse.MutablePastRuns() = {newest, older};
  TCardRace shown{card, 0, {}};
  const THorseInfoGrid grid(shown);
  // One column per past run: two runs give two columns, the last captioned "  2前".
  EXPECT_EQ(grid.Columns(), 2);
  EXPECT_EQ(SjisToUtf8(grid.Caption(1)), "  2前");
  // The dirt track 23 gives the letter "D" before the course name. The race where the horse fell
  // shows " 中止" in place of a course.
  EXPECT_EQ(SjisToUtf8(grid.Text(0, 0)), "D京都");
  EXPECT_EQ(SjisToUtf8(grid.Text(0, 1)), " 中止");
  // The second runner has no past runs, so its cells are empty.
  EXPECT_EQ(grid.Text(1, 0), "");
  EXPECT_EQ(grid.Colours(0, 0), (TCellColours{kBlack, kWhite}));
}

TEST_F(RunnerGrids, ResultRowsInFinishingOrder) {
  TRaceSpec race;
  race.dataKind = '7';
  TRunnerSpec winner;
  winner.horseNo = 5;
  winner.position = 1;
  winner.time = 1345;
  winner.margin = "   ";
  winner.odds = 34;
  winner.popularity = 1;
  winner.last3F = 345;
  winner.recordFlag = 2;
  winner.bodyWeight = 470;
  winner.mark = 2;
  TRunnerSpec second = winner;
  second.horseNo = 2;
  second.position = 2;
  second.time = 1347;
  second.margin = "112";  // 1 1/2
  second.odds = 1250;
  second.popularity = 11;
  second.recordFlag = 0;
  second.last3F = 0;
  second.mark = 0;
  TRunnerSpec stopped = winner;
  stopped.horseNo = 9;
  stopped.abnormality = '4';
  stopped.position = 0;
  stopped.time = 0;
  stopped.odds = 0;
  stopped.popularity = 3;
  stopped.recordFlag = 0;
  stopped.last3F = 0;
  // The runners are given out of order. The grid sorts them by finishing position and puts the
  // runner with position 0 last, shown as "止".
  TCardRace shown{MakeCard(race, {second, winner, stopped}), 0, {}};
  const TResultGrid grid(shown);
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.Columns(), 16);
  // A time of 1345 becomes "1.34.5", last three furlongs 345 become "34.5", odds 34 become "
  // 3.4", and popularity 1 is a full-width "１".
  const std::vector<std::string> first = {"１", "５", "○2", " ミズナラ", "牡４", "  57", "武豊    ", "藤沢    ",
                                          "1.34.5", "", "34.5", "     ", "", "   3.4", "１", "470 初"};
  EXPECT_EQ(Row(grid, 0), first);
  const std::vector<std::string> row1 = Row(grid, 1);
  EXPECT_EQ(row1[0], "２");
  EXPECT_EQ(row1[8], "1.34.7");
  // The margin code "112" reads as "１1/2".
  EXPECT_EQ(row1[9], "１1/2");
  EXPECT_EQ(row1[10], "");
  // Odds 1250 show as " 125.0". Popularity 11 needs two half-width digits instead of one
  // full-width one.
  EXPECT_EQ(row1[13], " 125.0");
  EXPECT_EQ(row1[14], "11");
  EXPECT_EQ(row1[15], "470 初");
  const std::vector<std::string> row2 = Row(grid, 2);
  EXPECT_EQ(row2[0], "止");
  EXPECT_EQ(row2[8], "");
  EXPECT_EQ(row2[13], "");

  using namespace result_column;
  // Record flag 2 gives the time a red background; flag 0 gives none.
  EXPECT_EQ(grid.Colours(0, kTime).back, kRed);
  EXPECT_FALSE(grid.Colours(1, kTime).back.has_value());
  EXPECT_EQ(grid.Colours(0, kPopularity).back, kYellow);
  EXPECT_FALSE(grid.Colours(1, kPopularity).back.has_value());
  // Popularity 1 is yellow and 3 is green, while 11 gets no background.
  EXPECT_EQ(grid.Colours(2, kPopularity).back, kLime);
  EXPECT_EQ(grid.Colours(0, kHorseNo), (TCellColours{kWhite, kRed}));  // frame 3
}

TEST_F(RunnerGrids, NoLastFurlongsOverJumps) {
  TRaceSpec jump;
  jump.dataKind = '7';
  jump.track = 51;
  TRunnerSpec runner;
  runner.position = 1;
  runner.time = 3123;
  runner.last3F = 140;
  TCardRace shown{MakeCard(jump, {runner}), 0, {}};
  // Over jumps (track 51) the last three furlongs are left blank even when given. The time 3123
  // still shows as "3.12.3".
  EXPECT_EQ(TResultGrid(shown).Text(0, result_column::kLast3F), "");
  EXPECT_EQ(TResultGrid(shown).Text(0, result_column::kTime), "3.12.3");
}

}  // namespace
