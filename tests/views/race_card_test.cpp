// A race card over the sample database: the first page by what the race
// holds, moving round the list, the past-race cards of a runner, the rows
// first selected, and the widths of every cell of scored races.
#include "views/race_card.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/process_objects.h"
#include "app/sjis.h"
#include "support/sample_database.h"
#include "support/temp_home.h"
#include "views/race_card_texts.h"
#include "views/race_list.h"

namespace {

// Builds two lists of races from the sample database copied into a temporary home: `settled_` gets
// the races of the newest day whose first race has data kind 7 or more, and `cards_` gets those of
// the newest day whose first race has a lower kind. The process objects live from `SetUp` to
// `TearDown`, so every card built in a test sees them.
class RaceCard : public ::testing::Test {
 protected:
  void SetUp() override {
    // The database is copied before anything reads it, so the race list built below finds its
    // days.
    CopySampleDatabase(home_.path());
    CreateProcessObjects();
    // The race days, oldest first: the last ones are race cards.
    TRaceList days(25, 1);
    // Walks the keys from the last to the first, newest day first. With no keys the body never
    // runs and both asserts below fail.
    for (int key = static_cast<int>(days.Keys().size()) - 1; key >= 0; --key) {
      days.Show(key);
      if (days.Races().empty()) continue;
      // Only the day's first race decides where the whole day goes; a kind of 7 or more counts as
      // settled.
      std::vector<TRace>& target = days.Races().front().DataKind() >= 7 ? settled_ : cards_;
      // Keeps the first day found for each list, so an older day never overwrites a newer one.
      if (target.empty()) target = days.Races();
      if (!settled_.empty() && !cards_.empty()) break;
    }
    // At least three races are needed because a later test moves three times through each list and
    // another uses `settled_[1]`.
    ASSERT_GE(settled_.size(), 3u);
    ASSERT_GE(cards_.size(), 3u);
  }
  void TearDown() override { DestroyProcessObjects(); }

  TTempHome home_;
  std::vector<TRace> settled_;
  std::vector<TRace> cards_;
};

TEST_F(RaceCard, TheFirstPageFollowsTheDataKind) {
  TRaceCard card(cards_, 0);
  card.Show();
  EXPECT_FALSE(card.HasResults());
  EXPECT_EQ(card.FirstPage(), kCardPage);
  EXPECT_TRUE(card.CanFetch());
  EXPECT_GT(card.Grid(TCardGridId::HorseList).Rows(), 1);
  EXPECT_TRUE(card.BetShown(0));

  TRaceCard results(settled_, 0);
  results.Show();
  EXPECT_TRUE(results.HasResults());
  EXPECT_EQ(results.FirstPage(), kResultPage);
  EXPECT_FALSE(results.CanFetch());
  EXPECT_GT(results.Grid(TCardGridId::Result).Rows(), 0);
  EXPECT_TRUE(results.BetShown(7));
}

// Moving wraps round. From the last index, `Move(1)` lands on 0, and `Move(-1)` from 0 lands on
// the last index again.
TEST_F(RaceCard, MovingGoesRoundTheListAndLetsGoOfTheRunnersLeft) {
  const int last = static_cast<int>(settled_.size()) - 1;
  TRaceCard card(settled_, last);
  card.Show();
  ASSERT_TRUE(card.Move(1));
  EXPECT_EQ(card.Index(), 0);
  EXPECT_EQ(card.Race().RaceKey(), settled_[0].RaceKey());
  // The race reached by moving has its runners loaded, not only its key.
  EXPECT_FALSE(card.Race().Horses().empty());
  ASSERT_TRUE(card.Move(-1));
  EXPECT_EQ(card.Index(), last);
  // The caption number is the index plus one. With an empty format this gives the plain caption.
  EXPECT_EQ(card.Caption(), RaceCardCaption("", last + 1, settled_[static_cast<std::size_t>(last)]));

  // With one race there is nowhere to move, so `Move` returns false and the race stays.
  TRaceCard single({settled_[1]}, 0);
  single.Show();
  EXPECT_FALSE(single.Move(1));
  EXPECT_EQ(single.Race().RaceKey(), settled_[1].RaceKey());

  // An index outside the list shows the first race; no races show nothing.
  TRaceCard outside(settled_, 99);
  outside.Show();
  EXPECT_EQ(outside.Index(), 0);
  TRaceCard none({}, 0);
  none.Show();
  // Even an empty list keeps one row in the horse list grid.
  EXPECT_EQ(none.Grid(TCardGridId::HorseList).Rows(), 1);
  EXPECT_FALSE(none.Move(1));
}

TEST_F(RaceCard, APastRaceCardPicksOutTheRunnerAndItsRivals) {
  TRaceCard card(settled_, static_cast<int>(settled_.size()) - 1);
  card.Show();
  int row = -1;
  // `RunnerAt` returns null past the last row, which ends the loop. `row` ends as the last runner
  // with two or more past runs.
  for (int r = 0; card.RunnerAt(TCardGridId::HorseList, r) != nullptr; ++r) {
    if (card.RunnerAt(TCardGridId::HorseList, r)->PastRuns().size() >= 2) row = r;
  }
  ASSERT_GE(row, 0);
  const THorse& runner = *card.RunnerAt(TCardGridId::HorseList, row);
  // Index 1 is the second past run. The highlights hold one ID per runner of the shown race, with
  // this runner's ID first.
  const TRaceCard::TPastRaces past = card.PastRaces(row, 1);
  ASSERT_EQ(past.races.size(), runner.PastRuns().size());
  EXPECT_EQ(past.index, 1);
  EXPECT_EQ(past.races[1].RaceKey(), runner.PastRuns()[1].RaceKey());
  ASSERT_EQ(past.highlights.size(), card.Race().Horses().size());
  EXPECT_EQ(past.highlights.front(), runner.HorseID());

  TRaceCard opened(past.races, past.index, Utf8ToSjis("%2d走前"), past.highlights);
  opened.Show();
  // The format "%2d走前" with index 1 gives " 2走前 ". In UTF-8 that is 1 + 1 + 3 + 3 + 1 = 9 bytes.
  EXPECT_EQ(SjisToUtf8(opened.Caption()).substr(0, 9), " 2走前 ");
  const int selected = opened.HighlightRow(TCardGridId::HorseList);
  EXPECT_EQ(opened.RunnerAt(TCardGridId::HorseList, selected)->HorseID(), runner.HorseID());
  EXPECT_EQ(opened.Grid(TCardGridId::HorseList).Colours(selected, card_column::kName).back,
            HighlightColour(1));
  // The opened card finds the same horse in its result grid as well as in its horse list.
  const int inResult = opened.HighlightRow(TCardGridId::Result);
  EXPECT_EQ(opened.RunnerAt(TCardGridId::Result, inResult)->HorseID(), runner.HorseID());
  const int numberThen = opened.RunnerAt(TCardGridId::HorseList, selected)->HorseNo();
  EXPECT_EQ(opened.RunnerRow(TCardGridId::HorseList, 0, numberThen), selected);
  // Looking up with 1 and horse number 0 finds no row and returns -1.
  EXPECT_EQ(opened.RunnerRow(TCardGridId::HorseList, 1, 0), -1);

  // A runner without past runs opens nothing.
  EXPECT_TRUE(card.PastRaces(99, 0).races.empty());
}

// Every cell of every grid of scored races has the width of its format.
TEST_F(RaceCard, EveryCellKeepsTheWidthOfItsFormat) {
  // Grid, column → the width in bytes (negative: at least that).
  const std::map<TCardGridId, std::vector<int>> widths = {
      {TCardGridId::HorseList, {2, 3, 0, 4, 4, -10, -10, 0, -6, -6, -4, 4, 5}},
      {TCardGridId::HorseInfo, {5}},
      {TCardGridId::Result, {2, 2, 3, 0, 4, 4, 8, 8, 6, 5, 4, 5, -4, -6, 2, 0}},
      {TCardGridId::Tan, {4, 4, 4, -18, -6, -6, -6}},
      {TCardGridId::Fuku, {-6, -12, -6}},
      {TCardGridId::UmaRen, {-4, 6, -6, -8, -8}},
      {TCardGridId::Wide, {-4, 6, -6, -16, -8}},
      {TCardGridId::SanRenTan, {-4, 10, -6, -10, -8}},
  };
  // Counts every cell actually compared, so the final check can tell that the loops ran.
  int checked = 0;
  for (const std::vector<TRace>* races : {&cards_, &settled_}) {
    TRaceCard card(*races, 0);
    // `Show` runs once; each later pass follows `Move(1)` from the comma expression. After the
    // third pass the card moves once more, but nothing reads it.
    for (int n = 0; n < 3; ++n, card.Move(1)) {
      if (n == 0) card.Show();
      for (const auto& [id, columns] : widths) {
        const TCardGrid& grid = card.Grid(id);
        // At most 40 rows per grid are checked.
        for (int row = 0; row < grid.Rows() && row < 40; ++row) {
          for (int column = 0; column < grid.Columns(); ++column) {
            // Columns past the end of a list take its last width. HorseInfo's single 5 therefore
            // applies to every past-run column.
            const int width = columns[static_cast<std::size_t>(std::min(column, static_cast<int>(columns.size()) - 1))];
            const std::string text = grid.Text(row, column);
            // Empty cells and width-0 columns are not measured.
            if (text.empty() || width == 0) continue;
            const int size = static_cast<int>(text.size());
            if (width > 0) {
              EXPECT_EQ(size, width) << card.Race().RaceKey() << " grid " << static_cast<int>(id) << " row " << row
                                     << " column " << column << " [" << SjisToUtf8(text) << "]";
            } else {
              // A negative width is a minimum: -10 accepts 10 bytes or more.
              EXPECT_GE(size, -width) << static_cast<int>(id) << " " << column << " [" << SjisToUtf8(text) << "]";
            }
            ++checked;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST(RaceCardGrids, NamesOfTheCommandLine) {
  const std::vector<std::pair<const char*, TCardGridId>> names = {
      {"出馬表", TCardGridId::HorseList}, {"成績表", TCardGridId::Result}, {"単勝", TCardGridId::Tan},
      {"複勝", TCardGridId::Fuku},        {"枠連", TCardGridId::WakuRen},  {"ワイド", TCardGridId::Wide},
      {"３連単", TCardGridId::SanRenTan},
  };
  for (const auto& [name, id] : names) {
    // Starts from HorseInfo, which no name in the list maps to, so a lookup that left `found`
    // unchanged would fail the equality.
    TCardGridId found = TCardGridId::HorseInfo;
    EXPECT_TRUE(CardGridOfName(Utf8ToSjis(name), found)) << name;
    EXPECT_EQ(found, id) << name;
  }
  TCardGridId found = TCardGridId::HorseInfo;
  // Only the full-width "３" is accepted; the half-width digit finds no grid.
  EXPECT_FALSE(CardGridOfName(Utf8ToSjis("3連単"), found));
  EXPECT_EQ(GridBetType(TCardGridId::SanRenTan), 7);
  // The result grid has no bet type, so it gives -1.
  EXPECT_EQ(GridBetType(TCardGridId::Result), -1);
}

}  // namespace
