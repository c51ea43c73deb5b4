/*
 * Keeps a race card's candidate bets in one vector grouped by type, with betCounts_ holding the
 * number of bets of each type, and asks the odds list for their odds. Bet finds bet n of a type by
 * skipping the counts of every lower type, so it relies on the list being ordered by type, as
 * SortBets leaves it. The horse list and a ranked copy, built on first request, share a flag that
 * SetHorses resets.
 */
#include "database/race.h"

#include <algorithm>

#include "analysis/odds_list.h"
#include "database/race_codes.h"

void TRace::AddBet(int type, double value, int h1, int h2, int h3) {
  // ResolveBetType turns 9 into the main pair type before the range check.
  type = ResolveBetType(type);
  if (type < 0 || type >= kBetTypeCount) return;
  TBetData bet;
  bet.Type = static_cast<std::int8_t>(type);
  // Each number is cast to a byte, so a number above 255 wraps.
  bet.No = {static_cast<std::uint8_t>(h1), static_cast<std::uint8_t>(h2), static_cast<std::uint8_t>(h3)};
  bet.Payout = Payout(type, bet.Combination());
  bet.Value = static_cast<float>(value);
  bets_.push_back(bet);
  ++betCounts_[static_cast<std::size_t>(type)];
}

void TRace::AppendBet(const TBetData& bet) {
  if (bet.Type < 0 || bet.Type >= kBetTypeCount) return;
  bets_.push_back(bet);
  ++betCounts_[static_cast<std::size_t>(bet.Type)];
}

void TRace::AppendBets(const std::vector<TBetData>& bets) {
  if (bets.empty()) return;
  const int type = bets.front().Type;
  // A list of mixed types, or one whose first type is out of range, goes bet by bet, so each bet
  // is counted under its own type and an out-of-range bet is dropped. Otherwise the list takes one
  // insert and one count update.
  if (type < 0 || type >= kBetTypeCount ||
      std::any_of(bets.begin(), bets.end(), [type](const TBetData& bet) { return bet.Type != type; })) {
    for (const TBetData& bet : bets) AppendBet(bet);
    return;
  }
  bets_.insert(bets_.end(), bets.begin(), bets.end());
  betCounts_[static_cast<std::size_t>(type)] += static_cast<int>(bets.size());
}

void TRace::ClearBets() {
  bets_.clear();
  betCounts_.fill(0);
}

// The sort is stable, so bets of equal type and value keep the order they were added in.
void TRace::SortBets() {
  std::stable_sort(bets_.begin(), bets_.end(), [](const TBetData& a, const TBetData& b) {
    if (a.Type != b.Type) return a.Type < b.Type;
    return a.Value > b.Value;
  });
}

double TRace::FirstBetOdds(int type, int which) const {
  if (_OddsList == nullptr) return -1;
  // With no bet of the type, Bet gives an empty bet, and the combination of its numbers (all 0) is
  // asked for.
  return _OddsList->GetOdds(*this, type, Bet(type, 0).Combination(), which);
}

double TRace::BetOdds(int type, int n, int which) const {
  return _OddsList == nullptr ? 0 : _OddsList->BetOdds(*this, Bet(type, n), which);
}

std::string TRace::OddsTimeText() const {
  if (_OddsList == nullptr) return std::string();
  const int kind = _OddsList->OddsKind(*this), time = _OddsList->OddsTime(*this);
  // time % 100 is the minute and time / 100 % 100 the hour, for hhmm and MMDDhhmm alike: 06151030
  // gives 10 and 30.
  return OddsTimeLabel(kind, OddsDaysBefore(*this, time), time / 100 % 100, time % 100);
}

TBetData TRace::Bet(int type, int n) const {
  type = ResolveBetType(type);
  if (type < 0 || type >= kBetTypeCount || n < 0) return TBetData();
  std::size_t position = static_cast<std::size_t>(n);
  // Example: with 3 bets of type 0 and 2 of type 1, bet 1 of type 2 sits at position 3 + 2 + 1 =
  // 6.
  for (int t = 0; t < type; ++t) position += static_cast<std::size_t>(betCounts_[static_cast<std::size_t>(t)]);
  // If the list is not grouped by type, this check gives an empty bet rather than a bet of another
  // type.
  if (position >= bets_.size() || bets_[position].Type != type) return TBetData();
  return bets_[position];
}

int TRace::BetCount(int type) const {
  type = ResolveBetType(type);
  if (type < 0 || type >= kBetTypeCount) return 0;
  return betCounts_[static_cast<std::size_t>(type)];
}

double TRace::BetValueSum(int type, int n) const {
  double sum = 0;
  // Past the last bet, Bet gives an empty bet of value 0, so n may exceed BetCount.
  for (int i = 0; i < n; ++i) sum += Bet(type, i).Value;
  return sum;
}

void TRace::SetHorses(std::vector<THorse> horses) {
  horses_ = std::move(horses);
  ranked_.clear();
  // Only SetHorses clears the ranked copy; changes made through MutableHorses leave it as built.
  rankedBuilt_ = false;
}

const std::vector<THorse>& TRace::RankedHorses() {
  if (!rankedBuilt_) {
    ranked_ = RankedRunners(horses_);
    rankedBuilt_ = true;
  }
  return ranked_;
}
