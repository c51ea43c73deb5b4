// The person window's caption and five lines, byte for byte: a trainer
// (career, year headings, flat and jump beside last year's) and the
// breeder and owner forms.
#include "views/person_data.h"

#include <gtest/gtest.h>

#include <string>

#include "app/sjis.h"

namespace {

std::string U(const std::string& cp932) { return SjisToUtf8(cp932); }

TPersonMasterData Person(int kind) {
  TPersonMasterData person;
  person.Kind = kind;
  person.Code = 1234;
  person.Name = SJ("藤沢和雄");
  person.KanaName = SJ("ﾌｼﾞｻﾜｶｽﾞｵ");
  person.Years = {2005, 2004, 0};
  person.Counts[0][0] = {12, 10, 8, 7, 6, 40};       // this year, flat
  person.Counts[1][0] = {50, 41, 33, 30, 28, 200};   // last year, flat
  person.Counts[2][0] = {1234, 999, 870, 800, 760, 5000};  // career, flat
  return person;
}

TEST(PersonData, CaptionByKind) {
  const char* captions[] = {"", "騎手", "調教師", "生産者", "馬主", ""};
  for (int kind = 0; kind <= 5; ++kind) EXPECT_EQ(U(PersonDataCaption(kind)), captions[kind]) << kind;
}

TEST(PersonData, ATrainerWithoutJumpRunsShowsZeroJumpLines) {
  const auto lines = PersonDataLines(Person(kTrainerMaster));
  EXPECT_EQ(U(lines[0]), "藤沢和雄（ﾌｼﾞｻﾜｶｽﾞｵ）");
  EXPECT_EQ(U(lines[1]), "平地    1234-  999-  870-  800-  760- 5000/ 9663"
                         "  障害       0-    0-    0-    0-    0-    0/    0");
  EXPECT_EQ(U(lines[2]), "2005年" + std::string(44, ' ') + "2004年");
  EXPECT_EQ(U(lines[3]), "平地      12-   10-    8-    7-    6-   40/   83"
                         "  平地      50-   41-   33-   30-   28-  200/  382");
  EXPECT_EQ(U(lines[4]), "障害       0-    0-    0-    0-    0-    0/    0"
                         "  障害       0-    0-    0-    0-    0-    0/    0");
}

TEST(PersonData, BreedersAndOwnersShowNoJumpLines) {
  TPersonMasterData owner = Person(kOwnerMaster);
  owner.Colours = SJ("黒，赤袖");
  owner.Address = SJ("日高");
  const auto lines = PersonDataLines(owner);
  EXPECT_EQ(U(lines[1]), "黒，赤袖");
  EXPECT_EQ(U(lines[2]), "累計    1234-  999-  870-  800-  760- 5000/ 9663");
  EXPECT_EQ(U(lines[3]), "2005年    12-   10-    8-    7-    6-   40/   83");
  EXPECT_EQ(lines[4], "");

  TPersonMasterData breeder = owner;
  breeder.Kind = kBreederMaster;
  EXPECT_EQ(U(PersonDataLines(breeder)[1]), "日高");

  // An empty record (nothing found) shows no count lines.
  const auto empty = PersonDataLines(TPersonMasterData{});
  EXPECT_EQ(U(empty[0]), "（）");
  EXPECT_EQ(empty[1] + empty[2] + empty[3] + empty[4], "");
}

}  // namespace
