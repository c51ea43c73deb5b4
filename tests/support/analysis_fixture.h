// A small ANA.CSV whose figures are worked out by hand in the tests, and
// the odds of its bets.
//
// Two races of one day. 単勝: race 1 ranks horses 3, 5, 1 (0.5, 0.3, 0.2)
// and 3 won (250 yen); race 2 ranks 2, 4, 7 (0.4, 0.35, 0.25) and 7 won
// (820 yen). 複勝 of race 1: one bet of value exactly 1 that paid 110 yen.
// 馬連: race 1's first pair paid 1230 yen, race 2's pairs lost. ３連複 of
// race 1: two bets, neither paid.
#pragma once

#include <string>

inline const std::string kSmallAnalysisCsv =
    "20250105,06010101,1,3,0,0,0.500000,250,5,0,0,0.300000,0,1,0,0,0.200000,0\r\n"
    "20250105,06010101,2,3,0,0,1.000000,110\r\n"
    "20250105,06010101,4,3,5,0,0.200000,1230,3,1,0,0.100000,0\r\n"
    "20250105,06010101,7,1,2,3,0.050000,0,1,2,5,0.040000,0\r\n"
    "20250105,06010102,1,2,0,0,0.400000,0,4,0,0,0.350000,0,7,0,0,0.250000,820\r\n"
    "20250105,06010102,4,2,4,0,0.150000,0,4,7,0,0.120000,0\r\n";

// The 単勝 odds of the fixture's horses (none for race 1's horse 1 and for
// every other bet type): expected values 1.25, 1.8, 0.88, 1.05 and 2.05.
inline double SmallAnalysisOdds(int date, int race, int type, int combination) {
  if (date != 20250105 || type != 0) return 0;
  if (race == 6010101) return combination == 3 ? 2.5 : combination == 5 ? 6.0 : 0;
  if (race == 6010102) return combination == 2 ? 2.2 : combination == 4 ? 3.0 : combination == 7 ? 8.2 : 0;
  return 0;
}
