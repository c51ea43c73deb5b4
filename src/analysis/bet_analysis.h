// How the predictions of past batch runs paid off: the totals of the
// analysis CSV (ANA.CSV, one line per race and bet type with its ranked
// bets, their probabilities and payout states), and the summary block that
// the analysis window appends to ANA_1.TXT.
//
// Per bet type and rank: bets, bets that paid (payout above 0) and the
// return (payout × 0.01, the payout per 100 yen as a multiple of the
// stake). Per bet type, of the first-ranked bets only, the sum of the
// values and the bets that paid in ten value bands of 0.1. For the pages of
// the window besides: every bet by its probability in bands, by its
// expected value (probability × odds) in bands, the distinct races, and
// how well the win probabilities told the winner.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/csv_fields.h"

// Bet types of the file (0 単勝 … 7 ３連単), ranks read per line, value bands
// of the first-ranked bets.
inline constexpr int kAnalysisTypes = 8;
inline constexpr int kAnalysisRanks = 36;
inline constexpr int kValueBands = 10;

// The probability bands of the calibration page: [edge i, edge i + 1), the
// last one closed at 1.
inline constexpr std::array<double, 17> kProbabilityEdges = {0,   0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.15, 0.2,
                                                             0.3, 0.4,   0.5,   0.6,  0.7,  0.8,  0.9, 1.0};
inline constexpr int kProbabilityBands = static_cast<int>(kProbabilityEdges.size()) - 1;
// The expected-value bands: [edge i, edge i + 1), the last one open above.
inline constexpr std::array<double, 12> kExpectationEdges = {0, 0.5, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.5, 2.0, 3.0, 5.0};
inline constexpr int kExpectationBands = static_cast<int>(kExpectationEdges.size());

// Bets, bets that paid, and their return (Σ payout × 0.01); `values` the
// sum of their probabilities (probability bands) or expected values
// (expectation bands).
struct TBetTotals {
  std::int64_t bets = 0;
  std::int64_t hits = 0;
  double returns = 0;
  double values = 0;

  double HitRate() const { return bets > 0 ? static_cast<double>(hits) / static_cast<double>(bets) : 0; }
  double ReturnRate() const { return bets > 0 ? returns / static_cast<double>(bets) : 0; }
  double MeanValue() const { return bets > 0 ? values / static_cast<double>(bets) : 0; }
};

// The win lines whose winner was among the bets: Σ −ln(winner's
// probability) and Σ ln(bets on the line), the loss of a uniform guess.
struct TLogLoss {
  std::int64_t races = 0;
  double loss = 0;
  double uniform = 0;
};

class TBetAnalysis {
 public:
  // The odds of a combination of a race (date number, race code, bet type
  // 0-7, combination number: the first number, then × 100 + the second,
  // then × 100 + the third); 0 or below when there are none. For 複勝 and
  // ワイド the low end of the range.
  using TOddsLookup = std::function<double(int dateNumber, int raceCode, int type, int combination)>;

  // Without a lookup no bet has odds (the expectation page stays empty).
  explicit TBetAnalysis(TOddsLookup odds = {});

  // Adds one line of ANA.CSV (its line end may be left on). An empty line
  // is passed over; a line that is not one of the file (bet type outside
  // 1-8, a field that is no number, a bet of fewer than five fields, a
  // value that is not finite) counts nothing and is counted as skipped.
  // Fields: date number, race number, bet type + 1, then per bet three
  // numbers, the value and the payout state; the first 36 bets count.
  void AddLine(std::string_view line);

  // The totals of a bet type (0-7) at a rank (0-35).
  const TBetTotals& Rank(int type, int rank) const { return ranks_[At(type)][At(rank)]; }
  // The first-ranked bets of a bet type in value band b = trunc(value × 10)
  // (a value of 1 and above in band 9, below 0 in band 0): the sum of
  // their values and the bets that paid.
  double BandValues(int type, int band) const { return bandValues_[At(type)][At(band)]; }
  std::int64_t BandHits(int type, int band) const { return bandHits_[At(type)][At(band)]; }
  // Every bet of a type by probability band (kProbabilityEdges).
  const TBetTotals& Probability(int type, int band) const { return probability_[At(type)][At(band)]; }
  // Every bet of a type with odds by expected-value band
  // (kExpectationEdges), and those without odds.
  const TBetTotals& Expectation(int type, int band) const { return expectation_[At(type)][At(band)]; }
  const TBetTotals& WithoutOdds(int type) const { return withoutOdds_[At(type)]; }

  // Distinct races (date and race number) of the lines counted.
  int Races() const { return static_cast<int>(races_.size()); }
  const TLogLoss& WinLogLoss() const { return logLoss_; }
  const TLineTally& Lines() const { return lines_; }

  // The block appended to ANA_1.TXT (CP932, lines ending "\n"): per bet type
  // with first-ranked bets, "%-6s %5d" its name and their count; " %f %f"
  // their hit rate and return; " %f %f" the hit-weighted means of the hit
  // rates and returns of the ranks from the first up to the first rank
  // without bets (not finite when no bet of the type paid); " %f" Σ over
  // the value bands of |bets that paid − sum of values| ÷ first-ranked
  // bets. Then the line "*".
  std::string SummaryBlock() const;

 private:
  static std::size_t At(int i) { return static_cast<std::size_t>(i); }

  TOddsLookup odds_;
  std::array<std::array<TBetTotals, kAnalysisRanks>, kAnalysisTypes> ranks_{};
  std::array<std::array<double, kValueBands>, kAnalysisTypes> bandValues_{};
  std::array<std::array<std::int64_t, kValueBands>, kAnalysisTypes> bandHits_{};
  std::array<std::array<TBetTotals, kProbabilityBands>, kAnalysisTypes> probability_{};
  std::array<std::array<TBetTotals, kExpectationBands>, kAnalysisTypes> expectation_{};
  std::array<TBetTotals, kAnalysisTypes> withoutOdds_{};
  std::set<std::int64_t> races_;
  TLogLoss logLoss_;
  TLineTally lines_;
};

// The name of a bet type 0-7 as ANA_1.TXT writes it ("単勝" … "３連単", CP932).
const std::string& AnalysisTypeName(int type);

// The band of a probability (kProbabilityEdges) and of an expected value
// (kExpectationEdges).
int ProbabilityBand(double probability);
int ExpectationBand(double expectation);
