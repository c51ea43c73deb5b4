// The probabilities and payouts of the bet candidates, from hand-set win
// probabilities.
#include "analysis/bet_candidates.h"

#include <gtest/gtest.h>

#include "analysis/process_objects.h"
#include "scoring_fixture.h"
#include "support/recording_front_end.h"
#include "support/temp_home.h"

using namespace scoring;

namespace {

// Each test gets fresh process objects through SetUp and TearDown; the two members are built
// before SetUp and destroyed after TearDown, so the temporary home and the recording front end
// span the whole life of those objects.
class BetCandidatesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateProcessObjects(); }
  void TearDown() override { DestroyProcessObjects(); }

  TTempHome home_;
  TRecordingFrontEnd front_;
};

// Four horses in frames 1, 1, 2, 3 with win probabilities 0.4, 0.3, 0.2,
// 0.1, run in `year`, with results paying 単勝 1, 馬単 1→2 and 3連単 1-2-3.
TRace FourHorses(int year) {
  TRaceSpec spec;
  // For example, year 2005 gives the date 20050605; only the year changes between calls.
  spec.date = year * 10000 + 605;
  const int frames[] = {1, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    spec.runners.push_back({.horseNo = i + 1, .frame = frames[i], .horseID = 2002100001 + i, .arrival = i + 1,
                            .time = 960 + i});
  }
  // Each triple is a bet type, a combination and a payout: 単勝 horse 1 pays 250, type 5 combination
  // 102 (1→2) pays 800, and type 7 combination 10203 (1-2-3) pays 5000. Each horse after the first
  // takes two digits.
  spec.payouts = {{0, 1, 250}, {5, 102, 800}, {7, 10203, 5000}};
  const TResult race = MakeRace(spec);
  std::vector<THorse> horses;
  // These sum to 1 and fall with the horse number, so horse 1 is the favourite in every ordering
  // the tests check.
  const double p[] = {0.4, 0.3, 0.2, 0.1};
  for (int i = 0; i < 4; ++i) {
    horses.push_back(HorseOf(race, i));
    horses.back().SetWinProbability(p[i]);
  }
  return CardOf(race, horses);
}

// A linear search that must match the type and all three horse slots exactly, so unused slots must
// be 0. It returns null when no candidate matches.
const TBetData* Find(const TRace& race, int type, int h1, int h2 = 0, int h3 = 0) {
  for (const TBetData& bet : race.Bets()) {
    if (bet.Type == type && bet.No[0] == h1 && bet.No[1] == h2 && bet.No[2] == h3) return &bet;
  }
  return nullptr;
}

}  // namespace

TEST_F(BetCandidatesTest, ProbabilitiesOfFourRunners) {
  // n = 4: second places pulled by 0.04^(1/3), third places by 0.04^(2/3).
  struct {
    int type, h1, h2, h3;
    double expected2004, expected2005;  // -1: no such candidate that year
  } cases[] = {
      {0, 1, 0, 0, 0.4, 0.4},
      {0, 4, 0, 0, 0.1, 0.1},
      {5, 1, 2, 0, 0.15613301262235596, 0.15613301262235596},
      {5, 2, 1, 0, 0.1244282278096671, 0.1244282278096671},
      {3, 1, 2, 0, -1, 0.2805612404320231},
      {4, 1, 2, 0, -1, 0.615208766416718},
      {7, 1, 2, 3, 0.08111007763403387, 0.08111007763403387},
      {7, 3, 2, 1, 0.037197527479467536, 0.037197527479467536},
      {6, 1, 2, 3, 0.3457231132188089, 0.3457231132188089},
      // Frames: 1-1 is horses 1 and 2; 1-2 is 1-3 and 2-3.
      {2, 1, 1, 0, 0.2805612404320231, -1},
      {2, 1, 2, 0, 0.3760308206603724, -1},
      {2, 2, 3, 0, 0.08195025389619043, -1},
      {1, 1, 0, 0, -1, -1},  // 4 entered: no 複勝
  };
  // The race is rebuilt for each year because the candidate set depends on the date: types 3 and 4
  // appear only in 2005, and frame pairs (type 2) only in 2004.
  for (int year : {2004, 2005}) {
    TRace race = FourHorses(year);
    AddBetCandidates(race);
    for (const auto& c : cases) {
      const double expected = year == 2004 ? c.expected2004 : c.expected2005;
      const TBetData* bet = Find(race, c.type, c.h1, c.h2, c.h3);
      // A negative expectation means the candidate must be absent; Find returns null in that case.
      if (expected < 0) {
        EXPECT_EQ(bet, nullptr) << year << " type " << c.type;
      } else {
        // ASSERT ends the test here, so a missing candidate is never dereferenced below.
        ASSERT_NE(bet, nullptr) << year << " type " << c.type;
        EXPECT_NEAR(bet->Value, expected, 1e-6) << year << " type " << c.type << " " << c.h1 << c.h2 << c.h3;
      }
    }
    // The positional look-ups see the order: the best 3連単 first.
    EXPECT_EQ(race.Bet(7, 0).Combination(), 10203);
  }
}

// A candidate matching the paid combination carries its payout. Other candidates of a paid type
// carry 0, and every candidate of a type with no payout carries -1.
TEST_F(BetCandidatesTest, PayoutsOfTheCombinations) {
  TRace race = FourHorses(2005);
  AddBetCandidates(race);
  EXPECT_EQ(Find(race, 0, 1)->Payout, 250);
  EXPECT_EQ(Find(race, 0, 2)->Payout, 0) << "単勝 paid, not this one";
  EXPECT_EQ(Find(race, 5, 1, 2)->Payout, 800);
  EXPECT_EQ(Find(race, 5, 2, 1)->Payout, 0) << "the order counts";
  EXPECT_EQ(Find(race, 7, 1, 2, 3)->Payout, 5000);
  EXPECT_EQ(Find(race, 7, 3, 2, 1)->Payout, 0);
  EXPECT_EQ(Find(race, 3, 1, 2)->Payout, -1) << "no 馬連 payouts at all";
  EXPECT_EQ(Find(race, 6, 1, 2, 3)->Payout, -1);

  // Scored again: the list starts afresh.
  const std::size_t count = race.Bets().size();
  // A second call on the same race must replace the list rather than append to it.
  AddBetCandidates(race);
  EXPECT_EQ(race.Bets().size(), count);
}

TEST_F(BetCandidatesTest, KeepingTheFirstCombinationsKeepsThemAsTheWholeListOrdersThem) {
  // Twelve horses in pairs of equal chances: many candidates tie, and ties
  // keep a fixed order.
  TRaceSpec spec;
  spec.date = 20250605;
  for (int i = 0; i < 12; ++i) {
    // Twelve horses spread over eight frames: i = 0 and 1 go to frame 1, i = 2 to frame 2 (16 ÷ 12
    // = 1), and i = 11 to frame 8 (88 ÷ 12 = 7).
    spec.runners.push_back({.horseNo = i + 1, .frame = i * 8 / 12 + 1, .horseID = 2021100001 + i,
                            .arrival = i + 1, .time = 960 + i});
  }
  const TResult result = MakeRace(spec);
  std::vector<THorse> horses;
  for (int i = 0; i < 12; ++i) {
    horses.push_back(HorseOf(result, i));
    // Horses 1-2 get 6/42, 3-4 get 5/42, down to 11-12 at 1/42; 2 × (6 + 5 + … + 1) = 42, so the
    // probabilities sum to 1.
    horses.back().SetWinProbability((6 - i / 2) / 42.0);
  }
  TRace whole = CardOf(result, horses);
  AddBetCandidates(whole);
  // 0 keeps none of the cut types, and 100000 exceeds every count, so that list must equal the
  // whole one.
  for (int kept : {0, 3, 10, 100000}) {
    SCOPED_TRACE(kept);
    TRace first = CardOf(result, horses);
    AddBetCandidates(first, kept);
    for (int type = 0; type < kBetTypeCount; ++type) {
      // Types 0 and 1 are never cut; every other type keeps at most `kept`. For example, with kept
      // = 3 a type that has 20 candidates keeps its first 3.
      const int count = type <= 1 ? whole.BetCount(type) : std::min(whole.BetCount(type), kept);
      ASSERT_EQ(first.BetCount(type), count) << "type " << type;
      for (int n = 0; n < count; ++n) {
        // The kept candidates must be the leading ones of the whole list, in the same order and
        // with equal values.
        EXPECT_EQ(first.Bet(type, n).Combination(), whole.Bet(type, n).Combination()) << type << " " << n;
        EXPECT_EQ(first.Bet(type, n).Value, whole.Bet(type, n).Value);
      }
    }
  }
}
