/*
 * Parses each ranked-bet line of the analysis CSV and adds every bet to several tallies at once.
 * The tallies are by rank, by value band of the first-ranked bet, by probability band, by
 * expected-value band when the odds lookup finds odds, and, for win lines, a log loss of the
 * winner's probability. SummaryBlock reads only the rank and value-band tallies; the accessors
 * read the rest. Lines may come in any order, and distinct races are kept in a set.
 */
#include "analysis/bet_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/csv_fields.h"
#include "app/format_text.h"
#include "app/sjis.h"
#include "database/result.h"

namespace {

// The probability a winner is given at least, so that a winner the
// scoring gave no chance costs much but not without end.
constexpr double kLeastProbability = 1e-6;

// One bet as read: its three numbers, its probability and its payout state.
struct TParsedBet {
  int no[3];
  double value;
  int payout;
};

void Add(TBetTotals& totals, bool paid, double payout, double value) {
  ++totals.bets;
  if (paid) ++totals.hits;
  totals.returns += payout;
  totals.values += value;
}

}  // namespace

const std::string& AnalysisTypeName(int type) {
  static const std::array<const std::string*, kAnalysisTypes> names = {
      &SJ("単勝"), &SJ("複勝"), &SJ("枠連"), &SJ("馬連"), &SJ("ワイド"), &SJ("馬単"), &SJ("３連複"), &SJ("３連単"),
  };
  static const std::string none;
  // An unknown type gives an empty name.
  return type >= 0 && type < kAnalysisTypes ? *names[static_cast<std::size_t>(type)] : none;
}

int ProbabilityBand(double probability) {
  // The search covers edges 1 to 15. So 0.03 gives band 4 ([0.02, 0.05)), anything below 0.002
  // gives band 0, and 1.0 or more gives the last band, 15.
  const auto upper = std::upper_bound(kProbabilityEdges.begin() + 1, kProbabilityEdges.end() - 1, probability);
  return static_cast<int>(upper - kProbabilityEdges.begin()) - 1;
}

int ExpectationBand(double expectation) {
  // 0.95 gives band 4 ([0.9, 1.0)). 7.0 finds no edge above it and gives band 11, the open one.
  const auto upper = std::upper_bound(kExpectationEdges.begin() + 1, kExpectationEdges.end(), expectation);
  return static_cast<int>(upper - kExpectationEdges.begin()) - 1;
}

TBetAnalysis::TBetAnalysis(TOddsLookup odds) : odds_(std::move(odds)) {}

void TBetAnalysis::AddLine(std::string_view line) {
  ++lines_.seen;
  const std::vector<std::string_view> fields = CsvFields(line);
  if (fields.empty()) return;
  int date = 0;
  int race = 0;
  int typeField = 0;
  // The field count must be 3 plus a multiple of 5, so a bet cut short spoils the whole line.
  bool whole = fields.size() >= 3 && (fields.size() - 3) % 5 == 0 && ParseField(fields[0], date) &&
               ParseField(fields[1], race) && ParseField(fields[2], typeField) && typeField >= 1 &&
               typeField <= kAnalysisTypes;
  std::vector<TParsedBet> bets;
  if (whole) {
    // Bets past the 36th are neither parsed nor counted.
    const std::size_t count = std::min<std::size_t>((fields.size() - 3) / 5, kAnalysisRanks);
    for (std::size_t n = 0; n < count && whole; ++n) {
      const std::size_t at = 3 + n * 5;
      TParsedBet& bet = bets.emplace_back();
      whole = ParseField(fields[at], bet.no[0]) && ParseField(fields[at + 1], bet.no[1]) &&
              ParseField(fields[at + 2], bet.no[2]) && ParseField(fields[at + 3], bet.value) &&
              ParseField(fields[at + 4], bet.payout);
    }
  }
  if (!whole) {
    lines_.Skip();
    return;
  }
  ++lines_.read;
  // Date × 10^8 + race keeps pairs apart while the race number is below 10^8.
  races_.insert(static_cast<std::int64_t>(date) * 100000000 + race);

  const int type = typeField - 1;
  double winnerLoss = 0;
  int winners = 0;
  for (std::size_t r = 0; r < bets.size(); ++r) {
    const TParsedBet& bet = bets[r];
    // A payout state below 0 (no payouts yet) returns nothing, as 0 does.
    const bool paid = bet.payout > 0;
    const double payout = paid ? bet.payout * 0.01 : 0.0;
    Add(ranks_[At(type)][r], paid, payout, bet.value);
    if (r == 0) {
      // 0.37 goes to band 3, 1.2 to band 9 and a negative value to band 0.
      const double band = std::clamp(std::trunc(bet.value * 10), 0.0, static_cast<double>(kValueBands - 1));
      bandValues_[At(type)][static_cast<std::size_t>(band)] += bet.value;
      if (paid) ++bandHits_[At(type)][static_cast<std::size_t>(band)];
    }
    Add(probability_[At(type)][At(ProbabilityBand(bet.value))], paid, payout, bet.value);
    const double odds = odds_ ? odds_(date, race, type, CombinationNumber(bet.no[0], bet.no[1], bet.no[2])) : 0.0;
    if (odds > 0) {
      const double expectation = bet.value * odds;
      Add(expectation_[At(type)][At(ExpectationBand(expectation))], paid, payout, expectation);
    } else {
      Add(withoutOdds_[At(type)], paid, payout, 0);
    }
    if (type == 0 && paid) {
      // Every paid win bet adds −ln of its probability, clamped at 10^−6 so that a zero
      // probability costs about 13.8.
      winnerLoss -= std::log(std::max(bet.value, kLeastProbability));
      ++winners;
    }
  }
  if (winners > 0) {
    // A dead heat: the mean over its winners.
    ++logLoss_.races;
    logLoss_.loss += winnerLoss / winners;
    // A uniform guess over n bets would have lost ln n on this race.
    logLoss_.uniform += std::log(static_cast<double>(bets.size()));
  }
}

std::string TBetAnalysis::SummaryBlock() const {
  std::string text;
  for (int type = 0; type < kAnalysisTypes; ++type) {
    const TBetTotals& first = Rank(type, 0);
    if (first.bets <= 0) continue;
    const double bets = static_cast<double>(first.bets);
    AppendFormat(text, "%-6s %5lld", AnalysisTypeName(type).c_str(), static_cast<long long>(first.bets));
    AppendFormat(text, " %f %f", static_cast<double>(first.hits) / bets, first.returns / bets);
    double h = 0;
    double a = 0;
    double b = 0;
    // The loop stops at the first rank without bets, so ranks after a gap are not included.
    for (int rank = 0; rank < kAnalysisRanks && Rank(type, rank).bets > 0; ++rank) {
      const TBetTotals& at = Rank(type, rank);
      const double hits = static_cast<double>(at.hits);
      h += hits;
      // Hit-weighted mean: ranks of 10 bets with 3 and 1 hits give h = 4 and (3 × 0.3 + 1 × 0.1) ÷
      // 4 = 0.25.
      a += hits * (hits / static_cast<double>(at.bets));
      b += at.returns / static_cast<double>(at.bets) * hits;
    }
    // No bet of the type paid: the means are 0 ÷ 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AppendFormat(text, " %f %f", h > 0 ? a / h : nan, h > 0 ? b / h : nan);
    double distance = 0;
    for (int band = 0; band < kValueBands; ++band) {
      // Per band, the gap between the winners seen and the winners the probabilities expected.
      distance += std::fabs(static_cast<double>(BandHits(type, band)) - BandValues(type, band));
    }
    AppendFormat(text, " %f\n", distance / bets);
  }
  return text + "*\n";
}
