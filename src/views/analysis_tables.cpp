/*
 * Turns the totals of a TBetAnalysis into fixed-width text rows and plot points. The page is
 * chosen when the table is made, and the bet type at each Show. Show rebuilds rows_ and points_
 * from scratch, and the TCardGrid methods only read rows_. Captions come from kCaptions by page.
 * AnalysisSummaryLine builds the text above the pages from the same totals.
 */
#include "views/analysis_tables.h"

#include <array>

#include "app/format_text.h"
#include "app/sjis.h"

namespace {

// One row of six captions per page, indexed by page_ in Caption; the count per row has to match
// Columns.
const std::array<std::array<const char*, 6>, kAnalysisPages> kCaptions = {{
    {"順位", "件数", "的中", "的中率", "回収率", "累計回収率"},
    {"予想確率", "件数", "平均予想", "的中", "的中率", "差"},
    {"期待値", "件数", "平均期待値", "的中", "的中率", "回収率"},
}};

// Right-aligned in `width` columns: Count(42, 8) gives six spaces and then 42.
std::string Count(std::int64_t n, int width) { return Format("%*lld", width, static_cast<long long>(n)); }
// Rates are fractions: Percent(0.125, "%6.1f%%") gives "  12.5%".
std::string Percent(double rate, const char* format) { return Format(format, rate * 100); }

}  // namespace

const std::string& AnalysisPageName(int page) {
  static const std::array<const std::string*, kAnalysisPages> names = {&SJ("順位別"), &SJ("確率別"), &SJ("期待値別")};
  static const std::string none;
  // Any page outside 0..kAnalysisPages-1 gets a reference to an empty static string, so every
  // caller may keep the reference.
  return page >= 0 && page < kAnalysisPages ? *names[static_cast<std::size_t>(page)] : none;
}

int TAnalysisTable::Columns() const { return 6; }

std::string TAnalysisTable::Caption(int column) const {
  if (column < 0 || column >= Columns()) return "";
  return Utf8ToSjis(kCaptions[static_cast<std::size_t>(page_)][static_cast<std::size_t>(column)]);
}

std::string TAnalysisTable::Text(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= Columns()) return "";
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

TCellColours TAnalysisTable::Colours(int /*row*/, int /*column*/) const { return {}; }

void TAnalysisTable::Show(const TBetAnalysis& bets, int type) {
  // Cleared before the type check, so an out-of-range type leaves an empty table and an empty
  // plot.
  rows_.clear();
  points_.clear();
  if (type < 0 || type >= kAnalysisTypes) return;
  switch (page_) {
    case kRankPage: {
      // Running totals over the ranks shown so far. With 10 bets returning 12 at rank 1 and 10
      // returning 4 at rank 2, rank 2's last column shows 16 / 20 = 80.0%.
      std::int64_t stakes = 0;
      double returns = 0;
      for (int rank = 0; rank < kAnalysisRanks; ++rank) {
        const TBetTotals& at = bets.Rank(type, rank);
        // Ranks without bets get no row, so row numbers and ranks can differ; the first column
        // keeps the rank.
        if (at.bets == 0) continue;
        stakes += at.bets;
        returns += at.returns;
        rows_.push_back({Format("%4d", rank + 1), Count(at.bets, 8), Count(at.hits, 7),
                         Percent(at.HitRate(), "%6.1f%%"), Percent(at.ReturnRate(), "%6.1f%%"),
                         Percent(returns / static_cast<double>(stakes), "%6.1f%%")});
        points_.push_back({static_cast<double>(rank + 1), at.ReturnRate() * 100, at.HitRate() * 100, at.bets});
      }
      break;
    }
    case kProbabilityPage:
      for (int band = 0; band < kProbabilityBands; ++band) {
        const TBetTotals& at = bets.Probability(type, band);
        if (at.bets == 0) continue;
        const auto b = static_cast<std::size_t>(band);
        // Band b spans edges b and b+1, so the edge table holds one more entry than there are
        // bands.
        rows_.push_back({Format("%5.1f-%5.1f%%", kProbabilityEdges[b] * 100, kProbabilityEdges[b + 1] * 100),
                         Count(at.bets, 8), Percent(at.MeanValue(), "%6.2f%%"), Count(at.hits, 7),
                         Percent(at.HitRate(), "%6.2f%%"), Percent(at.HitRate() - at.MeanValue(), "%+6.2f")});
        points_.push_back({at.MeanValue() * 100, at.HitRate() * 100, 0, at.bets});
      }
      break;
    case kExpectationPage: {
      for (int band = 0; band < kExpectationBands; ++band) {
        const TBetTotals& at = bets.Expectation(type, band);
        if (at.bets == 0) continue;
        const auto b = static_cast<std::size_t>(band);
        // The top band has no upper edge, so it is labelled by its lower edge followed by 以上.
        const std::string range =
            band + 1 < kExpectationBands
                ? Format("%4.0f-%4.0f%%", kExpectationEdges[b] * 100, kExpectationEdges[b + 1] * 100)
                : Format("%4.0f%%", kExpectationEdges[b] * 100) + SJ("以上");
        rows_.push_back({range, Count(at.bets, 8), Percent(at.MeanValue(), "%6.1f%%"), Count(at.hits, 7),
                         Percent(at.HitRate(), "%6.2f%%"), Percent(at.ReturnRate(), "%6.1f%%")});
        // The open top band, whose mean lies far out, would squeeze the rest.
        if (band + 1 < kExpectationBands) points_.push_back({at.MeanValue() * 100, at.ReturnRate() * 100, 0, at.bets});
      }
      const TBetTotals& none = bets.WithoutOdds(type);
      if (none.bets > 0) {
        // No mean column and no plot point, since these bets have no expected value.
        rows_.push_back({SJ("オッズなし"), Count(none.bets, 8), "", Count(none.hits, 7),
                         Percent(none.HitRate(), "%6.2f%%"), Percent(none.ReturnRate(), "%6.1f%%")});
      }
      break;
    }
    default:
      break;
  }
}

std::string AnalysisSummaryLine(const TBetAnalysis& bets, bool hasBets) {
  if (!hasBets) return SJ("ANA.CSV がありません（一括予想を期間で行うと作られます）");
  std::string text = Format(SJ("レース %d").c_str(), bets.Races());
  const TLogLoss& loss = bets.WinLogLoss();
  if (loss.races > 0) {
    const double n = static_cast<double>(loss.races);
    // Both losses are sums over the races, shown here as the mean per race.
    AppendFormat(text, SJ("  単勝確率の対数損失 %.3f（一様 %.3f）").c_str(), loss.loss / n, loss.uniform / n);
  } else {
    text += SJ("  単勝確率の対数損失 -");
  }
  // Type 0, rank index 0: the first-ranked candidate of the first bet type.
  const TBetTotals& first = bets.Rank(0, 0);
  if (first.bets > 0) {
    AppendFormat(text, SJ("  単勝１位 的中率 %.1f%%  回収率 %.1f%%").c_str(), first.HitRate() * 100,
                 first.ReturnRate() * 100);
  } else {
    text += SJ("  単勝１位 -");
  }
  if (bets.Lines().skipped > 0) {
    AppendFormat(text, SJ("  読み飛ばした行 %lld").c_str(), static_cast<long long>(bets.Lines().skipped));
  }
  return text;
}
