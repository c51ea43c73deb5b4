// A race list over a small database: showing a key's races in the stored
// order, header clicks, refreshes that keep the selection and the checks,
// and the races handed to the batch and to the news fetch.
#include "views/race_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_keys.h"
#include "database/jv_records.h"
#include "sample/sample_record.h"
#include "support/temp_home.h"

namespace {

namespace ra = jv::ra;

struct TStoredRace {
  const char* key;
  char dataKind;
};

// One race day, 2004-12-26, at Tokyo and Nakayama (meeting 5, day 8).
const std::vector<TStoredRace> kDay = {
    {"2004122605050801", '7'},  // a result
    {"2004122605050802", '2'},  // a race card
    {"2004122606050801", '0'},  // void
    {"2004122606050802", '5'},  // a race card with the day's news
};

std::string RaRecord(const TStoredRace& race) {
  sample::TRecordWriter w("RA", ra::kLength, race.dataKind, 20041220);
  w.RaceKey(race.key);
  w.Raw(ra::kTrack, "17");
  w.Number(ra::kDistance, 1600);
  return w.bytes();
}

// Writes the races into their meeting files and the year's race index.
void WriteDatabase(const TTempHome& home, const std::vector<TStoredRace>& races) {
  std::string tokyo, nakayama, index;
  for (const TStoredRace& race : races) {
    (std::string(race.key).substr(8, 2) == "05" ? tokyo : nakayama) += RaRecord(race);
    index += race.key;
  }
  home.WriteFile("DATA/RA/20040505.DAT", tokyo);
  home.WriteFile("DATA/RA/20040605.DAT", nakayama);
  home.WriteFile("DATA/RA/2004.IDX", index);
}

// The race keys in the order shown, each marked "-" when unchecked and "*"
// when selected.
std::vector<std::string> Rows(const TRaceList& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < static_cast<int>(list.Races().size()); ++i) {
    rows.push_back(list.Races()[static_cast<std::size_t>(i)].RaceKey() + (list.Checked(i) ? "" : "-") +
                   (list.Selected() == i ? "*" : ""));
  }
  return rows;
}

std::vector<std::string> Keys(const std::vector<TRaceID>& races) {
  std::vector<std::string> keys;
  for (const TRaceID& race : races) keys.push_back(race.RaceKey());
  return keys;
}

class RaceListTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteDatabase(home_, kDay); }
  TTempHome home_;
};

TEST_F(RaceListTest, ShowsAKeyInTheStoredOrderAllCheckedTheFirstSelected) {
  WriteInteger(ini::kRaceList, ini::kSort, -1);
  TRaceList list(25, 1);
  ASSERT_EQ(list.Keys().size(), 1u);
  EXPECT_EQ(list.ShownKey(), -1);
  EXPECT_EQ(list.Selected(), -1);
  list.Show(0);
  EXPECT_EQ(list.SortCode(), -1);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"2004122606050802*", "2004122606050801", "2004122605050802",
                                                  "2004122605050801"}));
  list.Show(1);  // no such key: nothing changes
  EXPECT_EQ(list.ShownKey(), 0);
  EXPECT_TRUE(TRaceList(25, 2).Keys().empty()) << "no local races";
}

TEST_F(RaceListTest, HeaderClicksStoreTheCodeAndKeepSelectionAndChecks) {
  TRaceList list(25, 1);
  list.Show(0);
  list.SetChecked(1, false);
  list.Select(2);
  list.ClickHeader(0);  // 年月日: from the default 1 to -1
  EXPECT_EQ(ReadInteger(ini::kRaceList, ini::kSort, 0), -1);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"2004122606050802", "2004122606050801*", "2004122605050802-",
                                                  "2004122605050801"}));
  list.ClickHeader(0);
  EXPECT_EQ(list.SortCode(), 1);
  WriteInteger(ini::kRaceList, ini::kSort, -2);
  list.ClickHeader(7);  // コース while -2: -8
  EXPECT_EQ(list.SortCode(), -8);
  EXPECT_EQ(ReadInteger(ini::kRaceList, ini::kSort, 0), -8);
  EXPECT_EQ(list.Races()[static_cast<std::size_t>(list.Selected())].RaceKey(), "2004122606050801");
}

TEST_F(RaceListTest, RefreshReadsAgainKeepingTheSelectedRaceAndTheUncheckedOnes) {
  TRaceList list(25, 1);
  list.Show(0);
  list.SetChecked(0, false);
  list.SetChecked(3, false);
  list.Select(1);
  // The day's data changes: the last race goes, a new one comes.
  std::vector<TStoredRace> changed = {kDay[0], kDay[1], kDay[2], {"2004122606050803", '2'}};
  WriteDatabase(home_, changed);
  list.Refresh();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"2004122605050801-", "2004122605050802*", "2004122606050801",
                                                  "2004122606050803"}));
  // The selected race gone: the first row.
  WriteDatabase(home_, {kDay[0], kDay[2]});
  list.Refresh();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"2004122605050801-*", "2004122606050801"}));
  // A race that comes back comes back checked.
  WriteDatabase(home_, kDay);
  list.Refresh();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"2004122605050801-*", "2004122605050802", "2004122606050801",
                                                  "2004122606050802"}));
}

TEST_F(RaceListTest, SelectingARaceByDateAndCodeOrTheFirstRow) {
  TRaceList list(25, 1);
  EXPECT_EQ(list.SelectRace(20041226, 6050802), -1) << "nothing shown";
  list.Show(0);
  EXPECT_EQ(list.SelectRace(20041226, 6050802), 3);
  EXPECT_EQ(list.SelectRace(20041226, 6050803), 0);
  EXPECT_EQ(list.SelectRace(20041225, 6050802), 0);
  list.Select(7);
  EXPECT_EQ(list.Selected(), 0);
}

TEST_F(RaceListTest, BatchTakesCheckedRacesOfKindTwoToSevenFetchTwoToSix) {
  TRaceList list(25, 1);
  list.Show(0);
  std::vector<TRaceID> batch;
  for (const TRace& race : list.BatchRaces()) batch.push_back(race);
  EXPECT_EQ(Keys(batch), (std::vector<std::string>{"2004122605050801", "2004122605050802", "2004122606050802"}));
  EXPECT_EQ(Keys(list.FetchRaces()), (std::vector<std::string>{"2004122605050802", "2004122606050802"}));
  list.SetChecked(1, false);
  EXPECT_EQ(list.BatchRaces().size(), 2u);
  EXPECT_EQ(Keys(list.FetchRaces()), (std::vector<std::string>{"2004122606050802"}));
  list.SetChecked(3, false);
  EXPECT_TRUE(list.FetchRaces().empty());
}

}  // namespace
