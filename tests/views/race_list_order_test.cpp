// The orders of the race list and the header clicks that choose them.
#include "views/race_list_order.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "database/jv_records.h"
#include "sample/sample_record.h"

namespace {

namespace ra = jv::ra;

TRace Race(const char* key, const char* ageCode, const char* track, int distance, const char* startTime) {
  sample::TRecordWriter w("RA", ra::kLength, '7', 20041226);
  w.RaceKey(key);
  w.Raw(ra::kAgeClass, ageCode);
  w.Raw(ra::kTrack, track);
  w.Number(ra::kDistance, distance);
  w.Raw(ra::kStartTime, startTime);
  return TRace(TResult::FromRa(w.bytes().data()));
}

// Four races in the order they were read; by identifier D, A, C, B.
std::vector<TRace> ReadOrder() {
  return {
      Race("2004122605050801", "11", "24", 1200, "1000"),  // A: Tokyo, 2-year-olds, dirt
      Race("2004122606050801", "13", "17", 1600, "1005"),  // B: Nakayama, turf
      Race("2004122605050802", "13", "24", 1800, "1030"),  // C: Tokyo, dirt
      Race("2004122506050801", "13", "17", 1600, "1300"),  // D: the day before, turf
  };
}

std::string Names(const std::vector<TRace>& races) {
  std::string names;
  const std::vector<TRace> read = ReadOrder();
  for (const TRace& race : races) {
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (static_cast<const TRaceID&>(race) == read[i]) names += static_cast<char>('A' + i);
    }
  }
  return names;
}

TEST(RaceListOrder, EachCodeSortsWithTiesByIdentifierInItsDirection) {
  const struct {
    int code;
    const char* order;
  } cases[] = {
      {1, "DACB"},  {-1, "BCAD"},                // the identifier: date, then race code
      {2, "ACDB"},  {-2, "BDCA"},                // racecourse; ties by identifier
      {5, "ADCB"},  {-5, "BCDA"},                // race kind
      {8, "DBAC"},  {-8, "CABD"},                // track, then distance; B and D tie
      {11, "DABC"}, {-11, "CBAD"},               // date, then post time
      {0, "ABCD"},  {4, "ABCD"},  {-4, "ABCD"},  // no order: as read
      {12, "ABCD"}, {INT_MIN, "ABCD"},
  };
  for (const auto& c : cases) {
    std::vector<TRace> races = ReadOrder();
    SortRaceList(races, c.code);
    EXPECT_EQ(Names(races), c.order) << c.code;
    EXPECT_EQ(RaceListSortsBy(c.code), std::string(c.order) != "ABCD") << c.code;
  }
}

TEST(RaceListOrder, HeaderClickFlipsItsOwnColumnAndKeepsTheDirectionForAnother) {
  const struct {
    int stored, column, next;
  } cases[] = {
      {1, 0, -1},        {-1, 0, 1},         // "年月日" twice: ascending, then descending
      {-2, 7, -8},       {2, 7, 8},          // "コース" after the racecourse
      {8, 7, -8},        {-8, 1, -2},
      {0, 3, 4},         {4, 3, -4},         // a column without an order still takes its code
      {INT_MIN, 0, -1},  {INT_MAX, 1, 2},    // whatever the settings file held
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextRaceListSortCode(c.stored, c.column), c.next) << c.stored << " " << c.column;
  }
}

}  // namespace
