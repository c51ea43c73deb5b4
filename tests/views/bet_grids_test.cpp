// The bet grids of the race card: rows by rank, the formats of every
// column, the colours of winning candidates, and a trifecta grid of a full
// field.
#include "views/bet_grids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/process_objects.h"
#include "app/sjis.h"
#include "card_fixture.h"
#include "support/temp_home.h"

namespace {

// These are the background colours the grids give to winning candidates: magenta and yellow.
constexpr TColour kYellow{255, 255, 0, false};
constexpr TColour kMagenta{255, 0, 255, false};

// Horse numbers left at 0 stand for unused positions. The probability is stored as a float in
// Value, and a non-zero Payout marks a bet that paid.
TBetData Bet(int type, double probability, int payout, int h1, int h2 = 0, int h3 = 0) {
  TBetData bet;
  bet.Type = static_cast<std::int8_t>(type);
  bet.No = {static_cast<std::uint8_t>(h1), static_cast<std::uint8_t>(h2), static_cast<std::uint8_t>(h3)};
  bet.Payout = payout;
  bet.Value = static_cast<float>(probability);
  return bet;
}

class BetGrids : public ::testing::Test {
 protected:
  // Three runners are used, with horse numbers 1, 3 and 13. Horse 3 gets a name long enough to
  // fill the name column. Each bet type's bets are appended in descending probability.
  void SetUp() override {
    CreateProcessObjects();
    card::TRunnerSpec a, b, c;
    a.horseNo = 1;
    b.horseNo = 3;
    b.name = "アイウエオカキクケ";
    c.horseNo = 13;
    card::TRaceSpec spec;
    spec.dataKind = '7';
    shown_.race = card::MakeCard(spec, {a, b, c});
    TRace& race = shown_.race;
    race.AppendBet(Bet(0, 0.25, 340, 3));
    race.AppendBet(Bet(0, 0.20, 0, 1));
    race.AppendBet(Bet(0, 0.10, 0, 13));
    race.AppendBet(Bet(1, 0.50, 0, 3));
    race.AppendBet(Bet(1, 0.45, 150, 1));
    race.AppendBet(Bet(1, 0.30, 0, 13));
    race.AppendBet(Bet(3, 0.125, 0, 1, 3));
    race.AppendBet(Bet(3, 0.0625, 1230, 3, 13));
    race.AppendBet(Bet(4, 0.3, 0, 3, 13));
    race.AppendBet(Bet(6, 0.031, 5500, 1, 3, 13));
    race.AppendBet(Bet(7, 0.0049, 0, 13, 1, 3));
  }
  void TearDown() override { DestroyProcessObjects(); }

  static std::vector<std::string> Row(const TCardGrid& grid, int row) {
    std::vector<std::string> texts;
    for (int column = 0; column < grid.Columns(); ++column) texts.push_back(SjisToUtf8(grid.Text(row, column)));
    return texts;
  }

  TTempHome home_;
  TCardRace shown_;
};

// The race has no odds files: every odds and expected value is 0.
TEST_F(BetGrids, WinAndPlaceRowsSideBySide) {
  const TTanGrid tan(shown_);
  const TFukuGrid fuku(shown_);
  ASSERT_EQ(tan.Rows(), 3);
  ASSERT_EQ(fuku.Rows(), 3);
  EXPECT_EQ(SjisToUtf8(tan.Caption(3)), "馬名");
  EXPECT_EQ(SjisToUtf8(fuku.Caption(0)), "複勝率");
  // Horse 3's frame defaults to (3 + 1) ÷ 2 = 2. Its probability of 0.25 shows as 25.0.
  const std::vector<std::string> first = {"   1", "   3", "   2", "アイウエオカキクケ", "  25.0", "   0.0", "   0.0"};
  EXPECT_EQ(Row(tan, 0), first);
  // Horse 13 sits in frame (13 + 1) ÷ 2 = 7. Its default name takes 8 bytes and is padded with 10
  // spaces to the 18 bytes that the nine-character name fills.
  EXPECT_EQ(Row(tan, 2)[3], "ミズナラ          ");
  EXPECT_EQ(Row(tan, 2)[2], "   7");
  const std::vector<std::string> place = {"  50.0", "   0.0-  0.0", "   0.0"};
  EXPECT_EQ(Row(fuku, 0), place);
  // Asking for a row past the last one gives an empty text.
  EXPECT_EQ(tan.Text(3, 0), "");

  // Rank 1 won the win pool, rank 2 only the place pool.
  EXPECT_EQ(tan.Colours(0, 4).back, kMagenta);
  EXPECT_EQ(fuku.Colours(0, 1).back, kMagenta);
  EXPECT_EQ(tan.Colours(1, 0).back, kYellow);
  EXPECT_EQ(fuku.Colours(1, 2).back, kYellow);
  // Horse 13 has no payout in either pool, so its cells keep the default colours.
  EXPECT_EQ(tan.Colours(2, 0), TCellColours{});
}

// Probabilities are shown as percentages with one decimal: 0.0625 shows as 6.2 and 0.0049 as 0.5.
// Horse numbers appear in the order stored, so the type 7 bet reads 13-1-3.
TEST_F(BetGrids, CombinationFormatsByBetType) {
  struct TCase {
    int type;
    int row;
    std::vector<std::string> texts;
  };
  const std::vector<TCase> cases = {
      {3, 0, {"   1", "  1- 3", "  12.5", "     0.0", "     0.0"}},
      {3, 1, {"   2", "  3-13", "   6.2", "     0.0", "     0.0"}},
      {4, 0, {"   1", "  3-13", "  30.0", "     0.0-    0.0", "     0.0"}},
      {6, 0, {"   1", "   1- 3-13", "   3.1", "       0.0", "     0.0"}},
      {7, 0, {"   1", "  13- 1- 3", "   0.5", "       0.0", "     0.0"}},
  };
  for (const TCase& c : cases) {
    const TCombinationGrid grid(shown_, c.type);
    EXPECT_EQ(Row(grid, c.row), c.texts) << c.type;
  }
  EXPECT_EQ(SjisToUtf8(TCombinationGrid(shown_, 6).Caption(1)), "３連複");
  // Type 2 has no bets, so its grid has no rows.
  EXPECT_EQ(TCombinationGrid(shown_, 2).Rows(), 0);
  // Row 1 of type 3 is the 3–13 bet that paid 1230, while row 0 has no payout.
  EXPECT_EQ(TCombinationGrid(shown_, 3).Colours(1, 0).back, kMagenta);
  EXPECT_EQ(TCombinationGrid(shown_, 3).Colours(0, 0), TCellColours{});
  EXPECT_EQ(TCombinationGrid(shown_, 6).Colours(0, 4).back, kMagenta);
}

// 18 × 17 × 16 = 4896 ordered triples of distinct horses. All have the same probability, and the
// last row is the last triple appended, 18-17-16, ranked 4896.
TEST_F(BetGrids, AFullTrifectaGridFormatsAnyRowAlone) {
  TRace& race = shown_.race;
  race.ClearBets();
  for (int a = 1; a <= 18; ++a) {
    for (int b = 1; b <= 18; ++b) {
      for (int c = 1; c <= 18; ++c) {
        if (a != b && b != c && a != c) race.AppendBet(Bet(7, 0.001, -1, a, b, c));
      }
    }
  }
  const TCombinationGrid grid(shown_, 7);
  ASSERT_EQ(grid.Rows(), 4896);
  EXPECT_EQ(grid.Text(4895, 0), "4896");
  EXPECT_EQ(grid.Text(4895, 1), "  18-17-16");
}

}  // namespace
