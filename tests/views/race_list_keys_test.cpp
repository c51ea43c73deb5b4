// The caption, key order and tree of the race list.
#include "views/race_list_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sjis.h"

namespace {

TKeyInfo Key(const char* raceKey, int kind) {
  TKeyInfo key;
  key.SetRaceKey(raceKey, kind);
  return key;
}

// Each node becomes its UTF-8 label and key. Year headings carry the key -1, and the other nodes
// number the ordered keys from 0.
std::vector<std::string> Labels(const std::vector<TRaceListNode>& nodes) {
  std::vector<std::string> labels;
  for (const TRaceListNode& node : nodes) labels.push_back(SjisToUtf8(node.label) + ":" + std::to_string(node.key));
  return labels;
}

TEST(RaceListKeys, CaptionByTheSourceOfTheKind) {
  for (int kind : {15, 11}) EXPECT_EQ(RaceListCaption(kind), SJ("特別登録")) << kind;
  for (int kind : {45, 41}) EXPECT_EQ(RaceListCaption(kind), SJ("年間スケジュール")) << kind;
  for (int kind : {25, 23, 26, 24, 0}) EXPECT_EQ(RaceListCaption(kind), SJ("レース一覧")) << kind;
}

// Kind 23 puts the newest year first. Within a year the course code orders the meetings: in 2004
// "05" (東京) comes before "06" (中山), and in 2003 "06" comes before "08" (京都).
TEST(RaceListKeys, MeetingsNewestYearFirstAndInCourseOrderWithinAYear) {
  const std::vector<TKeyInfo> listed = {
      Key("2003010606010100", 23), Key("2003122808050100", 23),
      Key("2004010505010100", 23), Key("2004122606050100", 23),
  };
  const std::vector<TKeyInfo> ordered = OrderRaceListKeys(listed, 23);
  EXPECT_EQ(Labels(RaceListTree(ordered)),
            (std::vector<std::string>{"2004年:-1", "東京１回:0", "中山５回:1", "2003年:-1", "中山１回:2", "京都５回:3"}));
}

// Kind 25 lists dates oldest first, with the month and day padded to two columns each.
TEST(RaceListKeys, DatesAndMonthsOldestFirst) {
  const std::vector<TKeyInfo> listed = {
      Key("2004010505010100", 25), Key("2003122808050100", 25), Key("2003010606010100", 25),
  };
  EXPECT_EQ(Labels(RaceListTree(OrderRaceListKeys(listed, 25))),
            (std::vector<std::string>{"2003年:-1", " 1月 6日:0", "12月28日:1", "2004年:-1", " 1月 5日:2"}));
  // Kind 26 lists months under their year, also oldest first.
  const std::vector<TKeyInfo> months = {Key("2004030544010100", 26), Key("2003110544010100", 26)};
  EXPECT_EQ(Labels(RaceListTree(OrderRaceListKeys(months, 26))),
            (std::vector<std::string>{"2003年:-1", "11月:0", "2004年:-1", " 3月:1"}));
  // An empty key list gives no nodes, not even a year heading.
  EXPECT_TRUE(RaceListTree({}).empty());
}

}  // namespace
