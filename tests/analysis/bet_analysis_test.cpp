// The totals of the analysis files and the summary blocks of ANA_1.TXT and
// ANA_2.TXT, on small files worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "analysis/base_time_analysis.h"
#include "analysis/bet_analysis.h"
#include "app/sjis.h"
#include "support/analysis_fixture.h"

namespace {

TBetAnalysis Analyse(const std::string& csv, TBetAnalysis::TOddsLookup odds = {}) {
  TBetAnalysis analysis(std::move(odds));
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) analysis.AddLine(line);
  return analysis;
}

TEST(BetAnalysis, SummaryBlockHoldsTheFiguresWorkedOutByHand) {
  const TBetAnalysis analysis = Analyse(kSmallAnalysisCsv);
  // 単勝: hits 1, 0, 1 of 2 at ranks 1-3, so H = 2, A = ½ + ½, B = 1.25 +
  // 4.1; bands 5 (paid) and 4: |1 − 0.5| + |0 − 0.4| over 2 bets.
  // 複勝: a value of exactly 1 goes to the top band, which it matches.
  // 馬連: H = 1, A = ½, B = 6.15; bands 2 (paid) and 1: (0.8 + 0.15) ÷ 2.
  // ３連複: no bet paid, so both means are 0 ÷ 0.
  EXPECT_EQ(analysis.SummaryBlock(), SJ("単勝") + "       2 0.500000 1.250000 0.500000 2.675000 0.450000\n" +
                                         SJ("複勝") + "       1 1.000000 1.100000 1.000000 1.100000 0.000000\n" +
                                         SJ("馬連") + "       2 0.500000 6.150000 0.500000 6.150000 0.475000\n" +
                                         SJ("３連複") + "     1 0.000000 0.000000 nan nan 0.050000\n*\n");
  EXPECT_EQ(analysis.Races(), 2);
  EXPECT_EQ(analysis.Lines().read, 6);
  EXPECT_EQ(analysis.Lines().skipped, 0);
}

TEST(BetAnalysis, PagesCountEveryBetByRankProbabilityAndExpectedValue) {
  const TBetAnalysis analysis = Analyse(kSmallAnalysisCsv, SmallAnalysisOdds);
  const TBetTotals& third = analysis.Rank(0, 2);
  EXPECT_EQ(third.bets, 2);
  EXPECT_EQ(third.hits, 1);
  EXPECT_DOUBLE_EQ(third.returns, 8.2);

  // 0.2 and 0.25 share the band from 20% to 30%; one of them won.
  const TBetTotals& band = analysis.Probability(0, ProbabilityBand(0.25));
  EXPECT_EQ(ProbabilityBand(0.2), ProbabilityBand(0.25));
  EXPECT_EQ(band.bets, 2);
  EXPECT_EQ(band.hits, 1);
  EXPECT_DOUBLE_EQ(band.MeanValue(), 0.225);
  EXPECT_EQ(ProbabilityBand(1.0), kProbabilityBands - 1);
  EXPECT_EQ(ProbabilityBand(0.0), 0);

  // Expected value 2.05 (0.25 × 8.2) paid 8.2; race 1's horse 1 has no odds.
  const TBetTotals& high = analysis.Expectation(0, ExpectationBand(2.05));
  EXPECT_EQ(high.bets, 1);
  EXPECT_DOUBLE_EQ(high.MeanValue(), 2.05);
  EXPECT_DOUBLE_EQ(high.ReturnRate(), 8.2);
  EXPECT_EQ(analysis.WithoutOdds(0).bets, 1);
  EXPECT_EQ(analysis.WithoutOdds(3).bets, 4);  // no odds of 馬連 at all
  EXPECT_EQ(ExpectationBand(9.0), kExpectationBands - 1);

  // Winners given 0.5 and 0.25 among three bets each.
  const TLogLoss& loss = analysis.WinLogLoss();
  EXPECT_EQ(loss.races, 2);
  EXPECT_NEAR(loss.loss, std::log(2.0) + std::log(4.0), 1e-12);
  EXPECT_NEAR(loss.uniform, 2 * std::log(3.0), 1e-12);
}

TEST(BetAnalysis, LinesThatAreNotOfTheFileAreSkippedWhole) {
  const std::string good = "20250105,06010101,1,3,0,0,0.500000,250\n";
  const char* const bad[] = {
      "20250105,06010101,9,3,0,0,0.500000,250",    // bet type 9 + 1 is none of the file
      "20250105,06010101,0,3,0,0,0.500000,250",    // nor is 0
      "20250105,06010101,1,3,0,0,0.500000",        // a bet cut short
      "20250105,06010101,1,3,0,0,abc,250",         // a value that is no number
      "20250105,06010101,1,3,0,0,nan,250",         // nor one that is not finite
      "20250105,06010101,1,3,0,0,0.5,250,4,0,0,",  // a trailing bet of empty fields
      "ANA.CSV",
  };
  for (const char* line : bad) {
    const TBetAnalysis analysis = Analyse(good + line + "\n\n" + good);
    EXPECT_EQ(analysis.Lines().skipped, 1) << line;
    EXPECT_EQ(analysis.Lines().firstSkipped, 2) << line;
    EXPECT_EQ(analysis.Lines().read, 2) << line;  // the empty line is passed over
    EXPECT_EQ(analysis.Rank(0, 0).bets, 2) << line;
    EXPECT_EQ(analysis.Rank(0, 1).bets, 0) << line;
  }
}

TEST(BetAnalysis, OnlyTheFirst36BetsOfALineCount) {
  std::string line = "20250105,06010101,8";
  for (int n = 0; n < 72; ++n) line += ",1,2," + std::to_string(n + 3) + ",0.001000," + (n == 40 ? "99990" : "0");
  const TBetAnalysis analysis = Analyse(line);
  EXPECT_EQ(analysis.Rank(7, kAnalysisRanks - 1).bets, 1);
  for (int rank = 0; rank < kAnalysisRanks; ++rank) EXPECT_EQ(analysis.Rank(7, rank).hits, 0);
  EXPECT_EQ(analysis.Probability(7, 0).bets, kAnalysisRanks);
}

TEST(BaseTimeAnalysis, GroupZeroIsTheTotalOfEveryLineOnce) {
  TBaseTimeAnalysis analysis;
  for (const char* line : {"2024,06010101,1,0.5", "2024,06010102,1,0.7\r", "2024,06010103,2,-1",
                           "2024,06010104,0,0.3", "2024,06010105,2,0.4,1.5", "2024,06010106,7,0.4", ""}) {
    analysis.AddLine(line);
  }
  EXPECT_EQ(analysis.Lines().skipped, 1);  // group 7
  EXPECT_EQ(analysis.Lines().firstSkipped, 6);
  // Group 3 has nothing; group 2's negative value counts nowhere.
  EXPECT_EQ(analysis.SummaryBlock(),
            "0, 0.475000, 1.500000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000\n"
            "1, 0.600000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000\n"
            "2, 0.400000, 1.500000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000\n"
            "0,        4,        1,        0,        0,        0,        0,        0,        0,        0\n"
            "1,        2,        0,        0,        0,        0,        0,        0,        0,        0\n"
            "2,        1,        1,        0,        0,        0,        0,        0,        0,        0\n"
            "*\n");
}

TEST(BaseTimeAnalysis, NoLinesGiveTheEndMarkAlone) {
  EXPECT_EQ(TBaseTimeAnalysis().SummaryBlock(), "*\n");
  EXPECT_EQ(TBetAnalysis().SummaryBlock(), "*\n");
}

}  // namespace
