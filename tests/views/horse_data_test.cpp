// The horse window's texts: the caption by mode, the particulars, and the
// cells of the grid of runs byte for byte, from runs built in memory; then
// a window over the sample database: the opening race's row, moving round
// the list and the race card of a run.
#include "views/horse_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/process_objects.h"
#include "app/sjis.h"
#include "card_fixture.h"
#include "database/horse_reader.h"
#include "sample/sample_master_records.h"
#include "support/sample_database.h"
#include "support/temp_home.h"
#include "views/race_list.h"

namespace {

using card::MakeCard;
using card::TRaceSpec;
using card::TRunnerSpec;

std::string U(const std::string& cp932) { return SjisToUtf8(cp932); }

TRaceSpec OfKind(char dataKind) {
  TRaceSpec spec;
  spec.dataKind = dataKind;
  return spec;
}

// A horse whose runs are the first runner of each race, newest first.
THorse HorseWithRuns(const std::vector<TRace>& races, int horseNo) {
  THorse horse = THorse::FromHorseID(2001100000 + horseNo);
  for (const TRace& race : races) {
    THorseInfo55 run;
    run.SetRace(race, race.RunnerOf(horse.HorseID(), horseNo));
    horse.MutablePastRuns().push_back(run);
  }
  return horse;
}

TEST(HorseDataCaption, StartsByModeAndDataKind) {
  TRace card = MakeCard(OfKind('2'), {{.horseNo = 3, .name = "ミズナラ", .sex = 2}});
  TRace virtualCard = MakeCard(OfKind('1'), {{.horseNo = 3}});
  TRace result = MakeCard(OfKind('7'), {{.horseNo = 12, .position = 1}, {.horseNo = 4, .abnormality = '1'}});
  result.Complete();
  const THorse& first = result.Horses()[0];
  const THorse& scratched = result.Horses()[1];
  struct Case {
    int mode;
    const TRace& race;
    const THorse& horse;
    const char* caption;
  } cases[] = {
      {kSingleHorse, card, card.Horses()[0], "ミズナラ 牝４"},
      {kCardOrder, card, card.Horses()[0], "３番 ミズナラ 牝４"},
      {kCardOrder, virtualCard, virtualCard.Horses()[0], "仮想 ミズナラ 牡４"},
      {kResultOrder, result, first, "１着 ミズナラ 牡４"},
      {kResultOrder, result, scratched, "取消 ミズナラ 牡４"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(U(HorseDataCaption(c.mode, c.race, c.horse)), c.caption);
  }
}

TEST(HorseRunsGrid, CellsOfAWinnerAndALoser) {
  TRaceSpec newer = OfKind('7');  // 2005/06/05 東京, turf 1600 m, good
  TRaceSpec older = OfKind('7');
  older.key = "2005042908010102";  // 京都, dirt 1800 m, heavy
  older.distance = 1800;
  older.track = 23;
  older.turfGoing = 0;
  older.dirtGoing = 3;
  TRace won = MakeCard(newer, {{.horseNo = 1, .carried = 570, .bodyWeight = 480, .position = 1, .time = 1345,
                                .popularity = 2, .last3F = 345},
                               {.horseNo = 2, .position = 2, .time = 1348, .popularity = 1, .last3F = 350}});
  TRace lost = MakeCard(older, {{.horseNo = 1, .position = 2, .time = 1532, .popularity = 4, .last3F = 372},
                                {.horseNo = 2, .position = 1, .time = 1520, .popularity = 1}});
  won.Complete();
  lost.Complete();
  THorse horse = HorseWithRuns({won, lost}, 1);
  horse.MutablePastRuns()[0].SetInterval(35);
  THorseRunsGrid grid(won);
  grid.SetHorse(&horse, 0);

  ASSERT_EQ(grid.Columns(), 19);
  std::vector<std::string> captions;
  for (int c = 0; c < grid.Columns(); ++c) captions.push_back(U(grid.Caption(c)));
  EXPECT_EQ(captions, (std::vector<std::string>{"年月日", "間隔", "開催  ", "競走名  ", "斤量", "騎手    ",
                                                "調教師  ", "頭", "馬", "人", "着", "コース", "状", "タイム",
                                                "着差", "上り", "脚質 ", "ＳＰ", "体重"}));
  ASSERT_EQ(grid.Rows(), 2);
  using namespace run_column;
  struct Case {
    int row, column;
    const char* text;
  } cases[] = {
      {0, kDate, "050605"},      {0, kInterval, "５週"},      {0, kMeeting, "3東京4"}, {0, kName, "５00万下"},
      {0, kCarried, "  57"},     {0, kJockey, "武豊    "},  {0, kTrainer, "藤沢    "}, {0, kField, "２"},
      {0, kHorseNo, "１"},       {0, kPopularity, "２"},      {0, kPlace, "１"},       {0, kCourse, "芝1600"},
      {0, kGoing, "良"},         {0, kTime, "1.34.5"},        {0, kMargin, "-0.3"},    {0, kLast3F, "34.5"},
      {0, kBodyWeight, " 480"},  {1, kDate, "050429"},        {1, kInterval, "    "},      {1, kPlace, "２"},
      {1, kCourse, "ダ1800"},    {1, kGoing, "重"},           {1, kTime, "1.53.2"},    {1, kMargin, " 1.2"},
      {1, kBodyWeight, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.column));
    EXPECT_EQ(U(grid.Text(c.row, c.column)), c.text);
  }

  // The opening race's date in red, its venue in yellow, the winner's
  // margin in yellow, places and popularities by their colours.
  const TColour red{255, 0, 0, false};
  EXPECT_EQ(grid.Colours(0, kDate).text, red);
  EXPECT_FALSE(grid.Colours(1, kDate).text.has_value());
  EXPECT_EQ(grid.Colours(0, kMeeting).back, HighlightColour(1));
  EXPECT_FALSE(grid.Colours(1, kMeeting).back.has_value());
  EXPECT_EQ(grid.Colours(0, kMargin).back, HighlightColour(1));
  EXPECT_FALSE(grid.Colours(1, kMargin).back.has_value());
  EXPECT_EQ(grid.Colours(0, kPlace).back, HighlightColour(1));
  EXPECT_EQ(grid.Colours(0, kPopularity).back, HighlightColour(2));
  EXPECT_EQ(grid.Colours(1, kPlace).back, HighlightColour(2));
  EXPECT_FALSE(grid.Colours(1, kPopularity).back.has_value());
}

TEST(HorseRunsGrid, AHorseWithoutRunsShowsOneEmptyRow) {
  TRace card = MakeCard({}, {{.horseNo = 1}});
  THorseData data(card, kCardOrder, 0, card.Horses());
  ASSERT_EQ(data.Grid().Rows(), 1);
  for (int c = 0; c < data.Grid().Columns(); ++c) EXPECT_EQ(data.Grid().Text(0, c), "");
  EXPECT_EQ(data.OpeningRow(), 0);
  EXPECT_TRUE(data.RunRaces(0).races.empty());
  // An empty list shows an empty horse rather than nothing at all.
  THorseData none(card, kCardOrder, 3, {});
  EXPECT_EQ(none.Grid().Rows(), 1);
  EXPECT_FALSE(none.Move(1));
}

TEST(HorseParticulars, EarningsBirthAndPedigree) {
  THorse horse = THorse::FromHorseID(2001100001);
  auto& d = horse.Data();
  d.BirthDate = 20010315;
  d.Coat = 3;
  d.PrizeSum = {1234500, 30000, 0, 0, 99900, 12345678};
  d.AncestorName = {SJ("父"), SJ("母"), "", "", SJ("母父"), SJ("母母")};
  d.Area = SJ("浦河町");
  const THorseParticulars p = HorseParticulars(horse);
  EXPECT_EQ(U(p.pedigree[0]), "父");
  EXPECT_EQ(U(p.pedigree[1]), "母");
  EXPECT_EQ(U(p.pedigree[2]), "母父");
  EXPECT_EQ(U(p.pedigree[3]), "母母");
  EXPECT_EQ(U(p.coat), "鹿毛");
  EXPECT_EQ(U(p.birthDate), "2001年 3月15日");
  EXPECT_EQ(U(p.area), "浦河町");
  EXPECT_EQ(U(p.prizes[0]), "平地：  12345万円 障害：    300万円");
  EXPECT_EQ(U(p.prizes[1]), "平地：      0万円 障害：      0万円");
  EXPECT_EQ(U(p.prizes[2]), "平地：    999万円 障害： 123456万円");

  d.BirthDate = 20010000;  // a breeding horse knows its year alone
  d.Coat = 0;
  EXPECT_EQ(U(HorseParticulars(horse).birthDate), "2001年");
  EXPECT_EQ(HorseParticulars(horse).coat, "");
  d.BirthDate = 0;
  EXPECT_EQ(HorseParticulars(horse).birthDate, "");
}

// The pedigree buttons open a horse only through a registration number
// that the breeding horse master gives.
TEST(HorsePedigree, AncestorsByTheirRegistrationNumbers) {
  TTempHome home;
  sample::TBreedingHorse sire, dam;
  sire.number = 11000001;
  sire.horseId = 1998100123;  // raced
  sire.name = SJ("チチウマ");
  dam.number = 11000002;  // never raced: no registration number
  dam.name = SJ("ハハウマ");
  dam.sex = 2;
  home.WriteFile("DATA/HN/1100.DAT",
                 sample::HnRecord(sire, '1', 20250101) + sample::HnRecord(dam, '1', 20250101));
  THorse horse = THorse::FromHorseID(2021100001);
  horse.Data().Pedigree[0] = sire.number;
  horse.Data().Pedigree[1] = dam.number;
  horse.Data().Pedigree[4] = 11000099;  // not in the master
  EXPECT_EQ(AncestorHorseID(horse, kPedigreeButtons[0]), 1998100123);
  EXPECT_EQ(AncestorHorseID(horse, kPedigreeButtons[1]), 0);
  EXPECT_EQ(AncestorHorseID(horse, kPedigreeButtons[2]), 0);
  EXPECT_EQ(AncestorHorseID(horse, kPedigreeButtons[3]), 0);  // no breeding number
  EXPECT_EQ(AncestorHorseID(horse, 14), 0);
}

// ---- Over the sample database.

class HorseDataOnSample : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleDatabase(home_.path());
    CreateProcessObjects();
    TRaceList days(25, 1);
    for (int key = static_cast<int>(days.Keys().size()) - 1; key >= 0 && settled_.GetYear() == 0; --key) {
      days.Show(key);
      for (const TRace& race : days.Races()) {
        if (race.DataKind() >= 7 && race.DataKind() != 9) {
          settled_ = race;
          break;
        }
      }
    }
    ASSERT_GT(settled_.GetYear(), 0);
  }
  void TearDown() override { DestroyProcessObjects(); }

  TTempHome home_;
  TRace settled_;
};

TEST_F(HorseDataOnSample, OpensOnTheRaceMovesRoundAndOpensARun) {
  // The finishers as the race card's result grid lists them, their runs
  // cut at the race; the window reads them again with every run, in the
  // same order.
  const std::vector<THorse> shown = RankedRunners(RunnersAsHorses(settled_, true));
  std::vector<THorse> horses = RunnersWithAllRuns(settled_, shown);
  ASSERT_GE(horses.size(), 2u);
  ASSERT_EQ(horses.size(), shown.size());
  for (std::size_t i = 0; i < horses.size(); ++i) {
    EXPECT_EQ(horses[i].HorseID(), shown[i].HorseID());
    EXPECT_EQ(horses[i].PastRuns().size(), shown[i].PastRuns().size() + 1);
  }
  const int last = static_cast<int>(horses.size()) - 1;
  THorseData data(settled_, kResultOrder, last, horses);

  // The grid holds the opening race itself, selected and dated in red.
  const int row = data.OpeningRow();
  ASSERT_GE(data.RunRow(settled_.DateNumber(), settled_.RaceCode()), 0);
  EXPECT_TRUE(data.Grid().Colours(row, run_column::kDate).text.has_value());
  EXPECT_EQ(data.RunRow(settled_.DateNumber() + 1, settled_.RaceCode()), -1);

  // Next on the last horse shows the first.
  ASSERT_TRUE(data.Move(1));
  EXPECT_EQ(data.Index(), 0);
  EXPECT_EQ(data.Horse().HorseID(), horses[0].HorseID());
  EXPECT_EQ(U(data.Caption()).substr(0, 7), "１着 ");
  EXPECT_EQ(data.Grid().Text(data.OpeningRow(), run_column::kPlace), SJ("１"));
  ASSERT_TRUE(data.Move(-1));
  EXPECT_EQ(data.Index(), last);

  // A run's race card: the horse's races, that one first, this horse and
  // then the others picked out.
  const auto runs = data.RunRaces(row);
  ASSERT_EQ(runs.races.size(), data.Horse().PastRuns().size());
  EXPECT_EQ(runs.index, row);
  EXPECT_EQ(runs.races[static_cast<std::size_t>(row)].RaceCode(), settled_.RaceCode());
  ASSERT_EQ(runs.highlights.size(), horses.size());
  EXPECT_EQ(runs.highlights.front(), data.Horse().HorseID());

  // Reloading keeps the runner's entry in the opening race and its runs.
  const std::string caption = data.Caption();
  const int rows = data.Grid().Rows();
  data.Reload();
  EXPECT_EQ(data.Caption(), caption);
  EXPECT_EQ(data.Grid().Rows(), rows);
}

}  // namespace
