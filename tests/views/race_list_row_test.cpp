// The cells of the race list, byte for byte in Shift-JIS.
#include "views/race_list_row.h"

#include <gtest/gtest.h>

#include <string>

#include "app/sjis.h"
#include "database/jv_records.h"
#include "sample/sample_record.h"

namespace {

namespace ra = jv::ra;

struct TRa {
  const char* key = "2004122605050811";
  char dataKind = '7';
  const char* name10 = "有馬記念";
  const char* grade = "A";
  const char* ageCode = "13";
  const char* weightType = "3";
  int condition = 5;
  int distance = 2500;
  const char* track = "17";
  const char* startTime = "1525";
  int registered = 16;
  int starters = 0;
  const char* weather = "1";
  const char* turfGoing = "2";
  const char* dirtGoing = "4";
};

TResult Race(const TRa& r) {
  sample::TRecordWriter w("RA", ra::kLength, r.dataKind, 20041226);
  w.RaceKey(r.key);
  w.Text(ra::kShortName10, Utf8ToSjis(r.name10));
  w.Raw(ra::kGrade, r.grade);
  w.Raw(ra::kAgeClass, r.ageCode);
  w.Raw(ra::kWeightType, r.weightType);
  w.Number(sample::Block(ra::kConditionStart, ra::kConditionStride, 4, ra::kCondition), r.condition);
  w.Number(ra::kDistance, r.distance);
  w.Raw(ra::kTrack, r.track);
  w.Raw(ra::kStartTime, r.startTime);
  w.NumberOrBlank(ra::kRegistered, r.registered);
  w.NumberOrBlank(ra::kStarters, r.starters);
  w.Raw(ra::kWeather, r.weather);
  w.Raw(ra::kTurfGoing, r.turfGoing);
  w.Raw(ra::kDirtGoing, r.dirtGoing);
  return TResult::FromRa(w.bytes().data());
}

TEST(RaceListRow, EveryCellOfAGradedJraRace) {
  const std::array<std::string, kRaceListColumns> row = RaceListRow(Race({}));
  const std::array<std::string, kRaceListColumns> expected = {
      "041226",  "5" + SJ("東京") + "8", "11", SJ("有馬記念（G1）"), SJ("３歳以上"), SJ("５００万下"),
      SJ("馬齢"), SJ("芝") + "2500",     SJ("稍"), "  16",       "15:25",        SJ("晴"),
  };
  EXPECT_EQ(row, expected);
  EXPECT_EQ(RaceListCaptions()[0], SJ("年月日"));
  EXPECT_EQ(RaceListCaptions()[11], SJ("天候"));
  EXPECT_EQ(RaceListCell(Race({}), 12), "");
  EXPECT_EQ(RaceListCell(Race({}), -1), "");
}

TEST(RaceListRow, CellsByTheirFormats) {
  struct TCase {
    const char* what;
    TRa race;
    int column;
    std::string text;
  };
  auto with = [](auto change) {
    TRa r;
    change(r);
    return r;
  };
  const TCase cases[] = {
      // 開催: the day of a JRA meeting as one hexadecimal digit.
      {"day 10", with([](TRa& r) { r.key = "2004122605051011"; }), 1, "5" + SJ("東京") + "A"},
      {"day 12", with([](TRa& r) { r.key = "2004122605051211"; }), 1, "5" + SJ("東京") + "C"},
      // Other racecourses: the 6-byte name when there is one, else the
      // 4-byte name between blanks.
      {"local, 6 bytes", with([](TRa& r) { r.key = "2004122648050811"; }), 1, SJ("名古屋")},
      {"local, 4 bytes", with([](TRa& r) { r.key = "2004122644050811"; }), 1, " " + SJ("大井") + " "},
      {"overseas", with([](TRa& r) { r.key = "20041226A4000011"; }), 1, SJ("アメリ")},
      {"unknown racecourse", with([](TRa& r) { r.key = "2004122620050811"; }), 1, "      "},
      // Ｒ: two columns.
      {"race 1", with([](TRa& r) { r.key = "2004122605050801"; }), 2, SJ("１")},
      // 競走名: at most 20 bytes, the short grade in brackets from grade
      // value 3 on, a blank for no name at all.
      {"full name and grade", with([](TRa& r) { r.name10 = "ジャパンカップダート"; }), 3,
       SJ("ジャパンカップダート（G1）")},
      {"listed race", with([](TRa& r) { r.grade = "D"; }), 3, SJ("有馬記念（G ）")},
      {"no grade", with([](TRa& r) { r.grade = " "; }), 3, SJ("有馬記念")},
      {"no name", with([](TRa& r) { r.name10 = ""; r.grade = " "; }), 3, " "},
      {"graded, no name", with([](TRa& r) { r.name10 = ""; r.grade = "B"; }), 3, SJ("（G2）")},
      // コース: the surface letter and "%4d" of the distance.
      {"dirt", with([](TRa& r) { r.track = "24"; r.distance = 1200; }), 7, SJ("ダ") + "1200"},
      {"jump", with([](TRa& r) { r.track = "51"; r.distance = 3110; }), 7, SJ("障") + "3110"},
      {"no track", with([](TRa& r) { r.track = "00"; r.distance = 800; }), 7, "  800"},
      // 状: the going of the race's own surface.
      {"dirt going", with([](TRa& r) { r.track = "24"; }), 8, SJ("不")},
      {"jump going is the turf's", with([](TRa& r) { r.track = "51"; }), 8, SJ("稍")},
      // 頭数: entered, else started, else nothing.
      {"entered", with([](TRa& r) { r.registered = 8; r.starters = 7; }), 9, "   8"},
      {"started", with([](TRa& r) { r.registered = 0; r.starters = 14; }), 9, "  14"},
      {"neither", with([](TRa& r) { r.registered = 0; }), 9, ""},
      // 発走: data kind 0 and 9 before the time; no time, nothing.
      {"void race", with([](TRa& r) { r.dataKind = '0'; }), 10, SJ("無 効")},
      {"cancelled race", with([](TRa& r) { r.dataKind = '9'; }), 10, SJ("中 止")},
      {"no post time", with([](TRa& r) { r.startTime = "0000"; }), 10, ""},
      {"morning", with([](TRa& r) { r.startTime = "0945"; }), 10, "09:45"},
      {"no weather", with([](TRa& r) { r.weather = "0"; }), 11, ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(SjisToUtf8(RaceListCell(Race(c.race), c.column)), SjisToUtf8(c.text)) << c.what;
    EXPECT_EQ(RaceListCell(Race(c.race), c.column), c.text) << c.what;
  }
}

}  // namespace
