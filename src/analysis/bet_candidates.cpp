#include "analysis/bet_candidates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "database/horse.h"
#include "database/race.h"

namespace {

// Horse numbers run 1-27; slot 0 stays empty.
constexpr int kSlots = 28;
// How far the second and third places follow the win probabilities (0:
// not at all, 1: fully).
constexpr double kBeta = 0.04;

struct TRunner {
  int no;
  int frame;
  double p;
};

// The probability of every order of finish of three runners i, j, k, and
// its sums along each dimension and pair of dimensions.
struct TTable {
  std::array<double, kSlots * kSlots * kSlots> cell;
  std::array<double, kSlots> first, second, third;
  // [a][b]: a first and b second; a first and b third; a second and b third.
  std::array<double, kSlots * kSlots> firstSecond, firstThird, secondThird;

  static std::size_t At(int i, int j, int k) { return static_cast<std::size_t>((i * kSlots + j) * kSlots + k); }
  static std::size_t At(int i, int j) { return static_cast<std::size_t>(i * kSlots + j); }
  double T(int i, int j, int k) const { return cell[At(i, j, k)]; }

  // The sums; of the cells only those of the runners are ever read, and
  // those are all written (the table is too large to clear for each race).
  void ClearSums() {
    first.fill(0), second.fill(0), third.fill(0);
    firstSecond.fill(0), firstThird.fill(0), secondThird.fill(0);
  }
};

// p_i × q_j × r_k: the winner by its win probability, the second and the
// third by theirs among the rest, pulled towards an even chance.
void FillTable(TTable& t, const std::vector<TRunner>& runners, int starters) {
  t.ClearSums();
  // The cells of three different runners are all written below; only when
  // two runners share a number, or nothing is written, do the others need
  // clearing.
  std::uint32_t numbers = 0;
  bool shared = false;
  for (const TRunner& a : runners) {
    shared = shared || (numbers >> a.no & 1u) != 0;
    numbers |= 1u << a.no;
  }
  if (shared || starters < 3) {
    for (const TRunner& a : runners) {
      for (const TRunner& b : runners) {
        for (const TRunner& c : runners) t.cell[TTable::At(a.no, b.no, c.no)] = 0;
      }
    }
  }
  if (starters < 3) return;
  const double even2 = 1.0 / (starters - 1);
  const double even3 = 1.0 / (starters - 2);
  const double pull2 = std::pow(kBeta, 1.0 / (starters - 1));
  const double pull3 = std::pow(kBeta, 2.0 / (starters - 1));
  auto share = [](double p, double rest) { return rest > 0 ? p / rest : 0.0; };
  // The numbers and probabilities side by side, read once (the stores into
  // the table could otherwise be taken to change them).
  const std::size_t n = runners.size();
  std::array<int, kSlots> no{};
  std::array<double, kSlots> p{};
  for (std::size_t i = 0; i < n && i < kSlots; ++i) no[i] = runners[i].no, p[i] = runners[i].p;
  const std::size_t count = std::min<std::size_t>(n, kSlots);
  for (std::size_t ia = 0; ia < count; ++ia) {
    const int a = no[ia];
    const double pa = p[ia];
    // The sums over one first, and over one first and second, are added up
    // apart, in the same order as ever, and entered once.
    double first = 0;
    for (std::size_t ib = 0; ib < count; ++ib) {
      const int b = no[ib];
      if (b == a) continue;
      const double q = even2 + (share(p[ib], 1 - pa) - even2) * pull2;
      const double rest = 1 - pa - p[ib];
      const double pq = pa * q;  // v = pa × q × r, multiplied from the left as ever
      double firstSecond = 0;
      double& second = t.second[static_cast<std::size_t>(b)];
      double* cells = &t.cell[TTable::At(a, b, 0)];
      double* firstThird = &t.firstThird[TTable::At(a, 0)];
      double* secondThird = &t.secondThird[TTable::At(b, 0)];
      for (std::size_t ic = 0; ic < count; ++ic) {
        const int c = no[ic];
        if (c == a || c == b) continue;
        const double r = even3 + (share(p[ic], rest) - even3) * pull3;
        const double v = pq * r;
        const auto k = static_cast<std::size_t>(c);
        cells[k] = v;
        first += v;
        firstSecond += v;
        second += v;
        t.third[k] += v;
        firstThird[k] += v;
        secondThird[k] += v;
      }
      t.firstSecond[TTable::At(a, b)] += firstSecond;
    }
    t.first[static_cast<std::size_t>(a)] += first;
  }
}

// A value's place in the order, highest value first: its bits, which order
// as unsigned numbers once the sign is folded in, turned round.
std::uint32_t DescendingKey(float value) {
  const float v = value == 0 ? 0.0f : value;  // -0 as 0
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;  // ascending with the value
  return ~bits;                                                      // descending
}

// Orders bets by value, highest first, keeping the order of equal values
// (a stable sort): a radix sort of the values' bits, which order as
// unsigned numbers once the sign is folded in. A race of 18 has 4896
// 3連単 candidates, so this is where the time of the ordering goes.
void SortByValue(std::vector<TBetData>& bets) {
  const std::size_t n = bets.size();
  // Kept from race to race, as the candidate lists are.
  static thread_local std::vector<std::uint32_t> keyBuffer[2];
  static thread_local std::vector<TBetData> betBuffer;
  keyBuffer[0].resize(n);
  keyBuffer[1].resize(n);
  betBuffer.resize(n);
  std::uint32_t* keys = keyBuffer[0].data();
  std::uint32_t* nextKeys = keyBuffer[1].data();
  TBetData* from = bets.data();
  TBetData* to = betBuffer.data();
  for (std::size_t i = 0; i < n; ++i) keys[i] = DescendingKey(from[i].Value);
  // Three passes of 11, 11 and 10 bits, their counts taken in one sweep.
  constexpr int kBits = 11;
  constexpr std::uint32_t kMask = (1u << kBits) - 1;
  static thread_local std::array<std::array<std::uint32_t, (1u << kBits) + 1>, 3> start;
  for (auto& counts : start) counts.fill(0);
  for (std::size_t i = 0; i < n; ++i) {
    for (int pass = 0; pass < 3; ++pass) ++start[static_cast<std::size_t>(pass)][((keys[i] >> (pass * kBits)) & kMask) + 1];
  }
  for (int pass = 0; pass < 3; ++pass) {
    const int shift = pass * kBits;
    auto& counts = start[static_cast<std::size_t>(pass)];
    // Digits every key shares leave the order as it is: that pass is left
    // out, the bets staying where the last pass put them.
    if (n == 0 || counts[((keys[0] >> shift) & kMask) + 1] == n) continue;
    for (std::size_t b = 1; b < counts.size(); ++b) counts[b] += counts[b - 1];
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = counts[(keys[i] >> shift) & kMask]++;
      to[at] = from[i];
      nextKeys[at] = keys[i];
    }
    std::swap(from, to);
    std::swap(keys, nextKeys);
  }
  if (from != bets.data()) std::copy(from, from + n, bets.data());
}

// The first `kept` candidates of a type in the order SortByValue gives
// (equal values in the order they came), picked as they come: a candidate
// is compared with the last one kept, and most go no further.
class TFirstCandidates {
 public:
  void Start(std::size_t kept) {
    kept_ = kept;
    came_ = 0;
    heap_.clear();
  }
  void Offer(const TBetData& bet) {
    // The key, then the arrival: no two alike.
    const std::uint64_t order = static_cast<std::uint64_t>(DescendingKey(bet.Value)) << 32 | came_++;
    if (heap_.size() < kept_) {
      heap_.push_back({order, bet});
      std::push_heap(heap_.begin(), heap_.end(), Before);
    } else if (kept_ > 0 && order < heap_.front().order) {
      std::pop_heap(heap_.begin(), heap_.end(), Before);
      heap_.back() = {order, bet};
      std::push_heap(heap_.begin(), heap_.end(), Before);
    }
  }
  // The kept ones, best first.
  void Take(std::vector<TBetData>& bets) {
    std::sort(heap_.begin(), heap_.end(), Before);
    bets.clear();
    for (const TKept& kept : heap_) bets.push_back(kept.bet);
  }

 private:
  struct TKept {
    std::uint64_t order;
    TBetData bet;
  };
  static bool Before(const TKept& a, const TKept& b) { return a.order < b.order; }

  std::size_t kept_ = 0;
  std::uint32_t came_ = 0;
  std::vector<TKept> heap_;  // the worst kept one on top
};

// The table is large: one per thread, cleared once per race.
TTable& SharedTable() {
  static thread_local TTable table;
  return table;
}

}  // namespace

void AddBetCandidates(TRace& race, int keptCombinations) {
  race.ClearBets();
  const std::vector<THorse>& horses = race.Horses();
  const int registered = race.Registered();
  if (race.Venue >= 30 || race.DataKind() < 2 || static_cast<int>(horses.size()) < registered || registered < 2) {
    return;
  }

  std::vector<TRunner> runners;
  runners.reserve(horses.size());
  for (const THorse& horse : horses) {
    if (!horse.Scratched() && horse.HorseNo() >= 1 && horse.HorseNo() < kSlots) {
      runners.push_back({horse.HorseNo(), horse.Frame(), horse.WinProbability()});
    }
  }
  TTable& t = SharedTable();
  FillTable(t, runners, race.Starters());

  // The candidates by type; kept from race to race so that a race does not
  // allocate them afresh.
  static thread_local std::array<std::vector<TBetData>, kBetTypeCount> byType;
  for (std::vector<TBetData>& bets : byType) bets.clear();
  // The payouts of each type, found once (the race holds them in bet-type
  // order): a bet's payout as TResult::Payout gives it, -1 for a type
  // without any, else the payout of its combination or 0.
  std::array<std::span<const TPayData>, kBetTypeCount> paid{};
  {
    const std::vector<TPayData>& payouts = race.Payouts();
    for (int type = 0; type < kBetTypeCount; ++type) {
      const auto first = std::partition_point(payouts.begin(), payouts.end(),
                                              [type](const TPayData& pay) { return pay.Type < type; });
      const auto last =
          std::partition_point(first, payouts.end(), [type](const TPayData& pay) { return pay.Type == type; });
      paid[static_cast<std::size_t>(type)] = std::span<const TPayData>(first, last);
    }
  }
  auto payout = [&](int type, int combination) {
    const std::span<const TPayData> pays = paid[static_cast<std::size_t>(type)];
    if (pays.empty()) return -1;
    for (const TPayData& pay : pays) {
      if (pay.Combination() == combination) return pay.Payout;
    }
    return 0;
  };
  // With only the first candidates of the combination types wanted, those
  // are picked as they come, and only they look up their payouts.
  static thread_local std::array<TFirstCandidates, kBetTypeCount> first;
  const bool picking = keptCombinations >= 0;
  if (picking) {
    for (TFirstCandidates& f : first) f.Start(static_cast<std::size_t>(keptCombinations));
  }
  auto add = [&](int type, double probability, int h1, int h2 = 0, int h3 = 0) {
    TBetData bet;
    bet.Type = static_cast<std::int8_t>(type);
    bet.No = {static_cast<std::uint8_t>(h1), static_cast<std::uint8_t>(h2), static_cast<std::uint8_t>(h3)};
    bet.Value = static_cast<float>(probability);
    if (picking && type >= 2) {
      first[static_cast<std::size_t>(type)].Offer(bet);
      return;
    }
    bet.Payout = payout(type, bet.Combination());
    byType[static_cast<std::size_t>(type)].push_back(bet);
  };
  auto slot = [](int no) { return static_cast<std::size_t>(no); };

  // 単勝 and 複勝 (places paid: two from 5 entered, three from 8).
  for (const TRunner& h : runners) add(0, t.first[slot(h.no)], h.no);
  if (registered > 4) {
    for (const TRunner& h : runners) {
      double place = t.first[slot(h.no)] + t.second[slot(h.no)];
      if (registered > 7) place += t.third[slot(h.no)];
      add(1, place, h.no);
    }
  }

  // Pairs and triples. Up to 2004 a field of 8 or fewer had 枠連 and no
  // 馬連 or ワイド; from 2005 the reverse; 9 or more had both.
  const bool brackets = race.Year <= 2004 || registered >= 9;
  const bool quinellas = race.Year >= 2005 || registered >= 9;
  std::array<std::array<double, 9>, 9> bracket{};
  if (registered > 2) {
    for (std::size_t a = 0; a < runners.size(); ++a) {
      const int h = runners[a].no;
      for (std::size_t b = a + 1; b < runners.size(); ++b) {
        const int g = runners[b].no;
        const double hg = t.firstSecond[TTable::At(h, g)];
        const double gh = t.firstSecond[TTable::At(g, h)];
        add(5, hg, h, g);
        add(5, gh, g, h);
        const double q = hg + gh;
        const int f1 = std::min(runners[a].frame, runners[b].frame);
        const int f2 = std::max(runners[a].frame, runners[b].frame);
        if (brackets && f1 >= 1 && f2 <= 8) bracket[slot(f1)][slot(f2)] += q;
        if (quinellas) add(3, q, h, g);
        if (registered <= 3) continue;
        if (quinellas) {
          add(4,
              q + t.firstThird[TTable::At(h, g)] + t.firstThird[TTable::At(g, h)] +
                  t.secondThird[TTable::At(h, g)] + t.secondThird[TTable::At(g, h)],
              h, g);
        }
        for (std::size_t c = b + 1; c < runners.size(); ++c) {
          const int k = runners[c].no;
          const std::array<std::array<int, 3>, 6> orders = {
              {{h, g, k}, {h, k, g}, {g, h, k}, {g, k, h}, {k, h, g}, {k, g, h}}};
          double trio = 0;
          for (const auto& o : orders) {
            const double v = t.T(o[0], o[1], o[2]);
            add(7, v, o[0], o[1], o[2]);
            trio += v;
          }
          add(6, trio, h, g, k);
        }
      }
    }
  }
  for (int f1 = 1; f1 <= 8; ++f1) {
    for (int f2 = f1; f2 <= 8; ++f2) {
      if (bracket[slot(f1)][slot(f2)] > 0) add(2, bracket[slot(f1)][slot(f2)], f1, f2);
    }
  }

  // By bet type, then by probability, highest first.
  for (int type = 0; type < kBetTypeCount; ++type) {
    std::vector<TBetData>& bets = byType[static_cast<std::size_t>(type)];
    if (picking && type >= 2) {
      first[static_cast<std::size_t>(type)].Take(bets);
      for (TBetData& bet : bets) bet.Payout = payout(type, bet.Combination());
    } else {
      SortByValue(bets);
    }
    race.AppendBets(bets);
  }
}
