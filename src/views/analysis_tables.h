// The tables and plots of the analysis window without its widgets: per
// bet type, how the predictions paid off by rank (順位別), how the
// predicted probabilities held against the observed hit rates (確率別) and
// how the expected values held against the observed returns (期待値別);
// and the summary line above the pages. Texts are CP932 with fixed widths;
// the command line prints the same tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/bet_analysis.h"
#include "views/card_grid.h"

// The pages of the window, in their order.
inline constexpr int kRankPage = 0;         // 順位別
inline constexpr int kProbabilityPage = 1;  // 確率別
inline constexpr int kExpectationPage = 2;  // 期待値別
inline constexpr int kAnalysisPages = 3;

// "順位別", "確率別", "期待値別"; "" outside.
const std::string& AnalysisPageName(int page);

// A point of a page's plot, in percent: rank and return, mean probability
// and hit rate, or mean expected value and return. `second` is the hit
// rate on the rank page.
struct TAnalysisPoint {
  double x = 0;
  double y = 0;
  double second = 0;
  std::int64_t bets = 0;
};

// The table of one page for one bet type.
//
// 順位別: per rank with bets: rank, bets, hits, hit rate, return, and the
// return of buying every bet up to that rank. 確率別: per probability band
// with bets: the band, bets, mean probability, hits, hit rate and hit rate
// less mean probability (points). 期待値別: per expected-value band with
// bets: the band, bets, mean expected value, hits, hit rate, return; then
// the bets without odds.
class TAnalysisTable : public TCardGrid {
 public:
  explicit TAnalysisTable(int page) : page_(page) {}
  // Fills the rows and the plot from the totals of a bet type (0-7).
  void Show(const TBetAnalysis& bets, int type);

  int Page() const { return page_; }
  int Columns() const override;
  std::string Caption(int column) const override;
  int Rows() const override { return static_cast<int>(rows_.size()); }
  std::string Text(int row, int column) const override;
  TCellColours Colours(int row, int column) const override;
  // The points of the plot: the rows with bets, but not the bets without
  // odds nor the open top band of expected values.
  const std::vector<TAnalysisPoint>& Points() const { return points_; }

 private:
  int page_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<TAnalysisPoint> points_;
};

// The line above the pages: the races, the log loss of the win
// probabilities beside that of a uniform guess, and the hit rate and
// return of the first-ranked win bet; lines skipped when there were any.
// `hasBets` false: that there is no ANA.CSV.
std::string AnalysisSummaryLine(const TBetAnalysis& bets, bool hasBets);
