// The tables and the summary line of the analysis window, byte for byte on
// the small hand-made ANA.CSV.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sjis.h"
#include "support/analysis_fixture.h"
#include "views/analysis_tables.h"

namespace {

// std::getline drops each '\n', so AddLine sees one line without its terminator, and a final line
// without a newline is still read.
TBetAnalysis Analyse(const std::string& csv) {
  TBetAnalysis analysis(SmallAnalysisOdds);
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) analysis.AddLine(line);
  return analysis;
}

// Row −1 is the header made of the captions, and the columns are joined with "|". Texts are
// converted from Shift_JIS so that they can be compared with the UTF-8 literals below.
std::vector<std::string> Rows(const TAnalysisTable& table) {
  std::vector<std::string> rows;
  for (int row = -1; row < table.Rows(); ++row) {
    std::string text;
    for (int column = 0; column < table.Columns(); ++column) {
      text += (column > 0 ? "|" : "") + (row < 0 ? table.Caption(column) : table.Text(row, column));
    }
    rows.push_back(SjisToUtf8(text));
  }
  return rows;
}

TEST(AnalysisTables, WinPagesOfTheHandMadeFile) {
  const TBetAnalysis analysis = Analyse(kSmallAnalysisCsv);
  TAnalysisTable rank(kRankPage);
  // The second argument selects the bet type. Type 0 is used here, and the test below uses type 7,
  // of which the small file has none.
  rank.Show(analysis, 0);
  // The last column buys every bet up to the rank: 2.5 ÷ 4, then 10.7 ÷ 6.
  EXPECT_EQ(Rows(rank), (std::vector<std::string>{
                            "順位|件数|的中|的中率|回収率|累計回収率",
                            "   1|       2|      1|  50.0%| 125.0%| 125.0%",
                            "   2|       2|      0|   0.0%|   0.0%|  62.5%",
                            "   3|       2|      1|  50.0%| 410.0%| 178.3%",
                        }));
  ASSERT_EQ(rank.Points().size(), 3u);
  // The third point is rank 3's row: its recovery rate 410.0% as y and its hit rate 50.0% as
  // second.
  EXPECT_DOUBLE_EQ(rank.Points()[2].y, 410.0);
  EXPECT_DOUBLE_EQ(rank.Points()[2].second, 50.0);

  TAnalysisTable probability(kProbabilityPage);
  probability.Show(analysis, 0);
  // The last column is the hit rate minus the mean prediction, for example 50.00 − 22.50 = +27.50
  // for the first band and 0.00 − 32.50 = −32.50 for the second.
  EXPECT_EQ(Rows(probability), (std::vector<std::string>{
                                   "予想確率|件数|平均予想|的中|的中率|差",
                                   " 20.0- 30.0%|       2| 22.50%|      1| 50.00%|+27.50",
                                   " 30.0- 40.0%|       2| 32.50%|      0|  0.00%|-32.50",
                                   " 40.0- 50.0%|       1| 40.00%|      0|  0.00%|-40.00",
                                   " 50.0- 60.0%|       1| 50.00%|      1|100.00%|+50.00",
                               }));

  TAnalysisTable expectation(kExpectationPage);
  expectation.Show(analysis, 0);
  // The bet without odds has its own last row with an empty mean column, which is why that row
  // shows "||".
  EXPECT_EQ(Rows(expectation), (std::vector<std::string>{
                                   "期待値|件数|平均期待値|的中|的中率|回収率",
                                   "  80-  90%|       1|  88.0%|      0|  0.00%|   0.0%",
                                   " 100- 110%|       1| 105.0%|      0|  0.00%|   0.0%",
                                   " 120- 150%|       1| 125.0%|      1|100.00%| 250.0%",
                                   " 150- 200%|       1| 180.0%|      0|  0.00%|   0.0%",
                                   " 200- 300%|       1| 205.0%|      1|100.00%| 820.0%",
                                   "オッズなし|       1||      0|  0.00%|   0.0%",
                               }));
  // The bets without odds are not plotted.
  EXPECT_EQ(expectation.Points().size(), 5u);
}

TEST(AnalysisTables, ATypeWithoutBetsHasEmptyPages) {
  const TBetAnalysis analysis = Analyse(kSmallAnalysisCsv);
  for (int page = 0; page < kAnalysisPages; ++page) {
    TAnalysisTable table(page);
    table.Show(analysis, 7);
    EXPECT_EQ(table.Rows(), 0);
    EXPECT_TRUE(table.Points().empty());
    EXPECT_EQ(table.Text(0, 0), "");
  }
}

TEST(AnalysisTables, TheOpenTopBandOfExpectedValuesIsListedButNotPlotted) {
  // The odds function gives 30 to combination 1 and 2 to every other combination. With the
  // predicted probabilities 0.5 and 0.4 in the line below, the expected values come to 15 (1500%)
  // and 0.8 (80%).
  TBetAnalysis analysis([](int, int, int, int combination) { return combination == 1 ? 30.0 : 2.0; });
  analysis.AddLine("20250105,06010101,1,1,0,0,0.500000,3000,2,0,0,0.400000,0");
  TAnalysisTable table(kExpectationPage);
  table.Show(analysis, 0);
  ASSERT_EQ(table.Rows(), 2);
  EXPECT_EQ(SjisToUtf8(table.Text(0, 0)), "  80-  90%");
  // Column 2 is the mean expected value. 1500% lands in the open band listed as "500%以上".
  EXPECT_EQ(SjisToUtf8(table.Text(1, 0) + "|" + table.Text(1, 2)), " 500%以上|1500.0%");
  ASSERT_EQ(table.Points().size(), 1u);
  // The only plotted point is the 80–90% band, at its lower edge 80. The open band has no upper
  // edge to plot.
  EXPECT_DOUBLE_EQ(table.Points()[0].x, 80.0);
}

// The existing figures average to (0.693 + 1.386) ÷ 2 = 1.040, set against ln 3 = 1.099.
TEST(AnalysisTables, SummaryLine) {
  // −ln 0.5 and −ln 0.25 against ln 3 twice.
  EXPECT_EQ(SjisToUtf8(AnalysisSummaryLine(Analyse(kSmallAnalysisCsv), true)),
            "レース 2  単勝確率の対数損失 1.040（一様 1.099）  単勝１位 的中率 50.0%  回収率 125.0%");
  // The line "x" cannot be read, so it is counted as skipped. The one valid race gives no log loss
  // or rank figures, and both are shown as "-".
  EXPECT_EQ(SjisToUtf8(AnalysisSummaryLine(Analyse("20250105,06010101,4,3,5,0,0.2,0\nx\n"), true)),
            "レース 1  単勝確率の対数損失 -  単勝１位 -  読み飛ばした行 1");
  // When the second argument is false, the line names the missing ANA.CSV instead of showing any
  // figures.
  EXPECT_EQ(SjisToUtf8(AnalysisSummaryLine(TBetAnalysis(), false)),
            "ANA.CSV がありません（一括予想を期間で行うと作られます）");
}

}  // namespace
