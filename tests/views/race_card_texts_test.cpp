// The lines around the race card's grids, byte for byte in Shift-JIS.
#include "views/race_card_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sjis.h"
#include "card_fixture.h"

namespace {

using card::MakeRace;
using card::TRaceSpec;

TEST(RaceCardTexts, Captions) {
  TRaceSpec graded;
  graded.key = "2004122605050811";
  graded.title = "有馬記念";
  graded.grade = 'A';
  TRaceSpec plain;
  plain.key = "2005060505030405";
  TRaceSpec abroad;
  abroad.key = "20051002A4000001";
  abroad.grade = 'E';  // grade 2: no brackets
  struct TCase {
    std::string format;
    int number;
    TRaceSpec race;
    std::string expected;  // UTF-8
  };
  // Expected texts are written in UTF-8 and converted to Shift-JIS before the byte comparison.
  // "%2d" pads 3 to " 3" but leaves 12 as "12".
  const std::vector<TCase> cases = {
      {"", 1, graded, " 2004/12/26 東京11Ｒ 有馬記念（Ｇ１）"},
      {"%2d走前", 3, plain, " 3走前 2005/06/05 東京５Ｒ"},
      {"%2d走前", 12, abroad, "12走前 2005/10/02 アメリカ１Ｒ"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(RaceCardCaption(Utf8ToSjis(c.format), c.number, MakeRace(c.race)), Utf8ToSjis(c.expected)) << c.expected;
  }
}

TEST(RaceCardTexts, HeaderFieldsKeepTheirWidths) {
  TRaceSpec full;
  full.symbol = "A13";      // (混合)牡・ｾﾝ(特指)... hundreds 1, tens 1, units 3
  full.weightType = 2;
  full.condition = 16;
  full.track = 11;          // 芝・外... as decoded
  full.distance = 2000;
  full.weather = 2;
  full.turfGoing = 3;
  full.startTime = 935;
  const std::string fullText = RaceCardHeader(MakeRace(full));
  const std::string expected = Utf8ToSjis("３歳以上 ") + Utf8ToSjis("(混合)牡[指定]") +
                               Utf8ToSjis("１６００万下      ") + Utf8ToSjis("別定   ");
  EXPECT_EQ(fullText.substr(0, expected.size()), expected);
  // The 12 bytes after the fixed fields are skipped. The distance, weather, going and post time
  // follow them.
  EXPECT_EQ(fullText.substr(expected.size() + 12),
            Utf8ToSjis("2000ｍ(曇・重)  [09:35]"));

  TRaceSpec bare;
  bare.ageCode = "00";
  bare.symbol = "000";
  bare.weightType = 0;
  bare.condition = 0;
  bare.track = 0;
  bare.distance = 0;
  bare.weather = 0;
  bare.turfGoing = 0;
  bare.startTime = 0;
  // Every field blank gives 9 + 13 + 18 + 7 + 12 + 6 = 65 spaces, so the weather and going field
  // starts at byte 65.
  EXPECT_EQ(RaceCardHeader(MakeRace(bare)), std::string(9 + 13 + 18 + 7 + 12 + 6, ' '));

  TRaceSpec weatherOnly = bare;
  weatherOnly.weather = 1;
  EXPECT_EQ(RaceCardHeader(MakeRace(weatherOnly)), std::string(65, ' ') + Utf8ToSjis("(晴)      "));
  TRaceSpec goingOnly = bare;
  // Track 17 with turf going 4 shows only the going, "(不)", at byte 65.
  goingOnly.track = 17;
  goingOnly.turfGoing = 4;
  EXPECT_EQ(RaceCardHeader(MakeRace(goingOnly)).substr(65), Utf8ToSjis("(不)      "));
}

TEST(RaceCardTexts, PaceText) {
  // A pace of zero or below shows nothing. 1.02 is printed with six decimals inside angle
  // brackets.
  EXPECT_EQ(PaceText(0), "");
  EXPECT_EQ(PaceText(-0.5), "");
  EXPECT_EQ(PaceText(1.02), "<1.020000>");
}

TEST(RaceCardTexts, ResultFooterLapsStopAtTheFirstZeroAndAfterEighteen) {
  TRaceSpec flat;
  flat.laps = {123, 110, 115, 0, 120};
  // The laps {123, 110, 115, 0, 120} stop at the 0, so only three tenths-of-a-second laps follow
  // the five spaces.
  const std::string three = ResultFooter(MakeRace(flat));
  // The pace factor needs the base times; without them it is blank.
  EXPECT_EQ(three, "     12.3-11.0-11.5");

  TRaceSpec long_ = flat;
  // 25 laps of 120 are cut to 18, each "12.0", joined by "-".
  long_.laps.assign(25, 120);
  std::string laps;
  for (int i = 0; i < 18; ++i) laps += i == 0 ? "12.0" : "-12.0";
  EXPECT_EQ(ResultFooter(MakeRace(long_)), "     " + laps);

  TRaceSpec none;
  // With no laps the footer is four spaces.
  EXPECT_EQ(ResultFooter(MakeRace(none)), "    ");
}

TEST(RaceCardTexts, ResultFooterOfAJumpRaceGivesItsMileTime) {
  TRaceSpec jump;
  jump.track = 51;
  jump.distance = 3000;
  jump.jumpMileTime = 1534;  // 1:53.4
  jump.last4F = 512;
  jump.last3F = 384;
  // Track 51 takes the jump form. 1534 shows as "1.53.4" and the last four and three furlongs, 512
  // and 384, as "51.2-38.4".
  EXPECT_EQ(ResultFooter(MakeRace(jump)),
            "     " + Utf8ToSjis("１マイル通過 : 1.53.4 上がり４Ｆ／３Ｆ : 51.2-38.4"));
  jump.jumpMileTime = 2034;  // 2:03.4
  EXPECT_EQ(ResultFooter(MakeRace(jump)),
            "     " + Utf8ToSjis("１マイル通過 : 2.03.4 上がり４Ｆ／３Ｆ : 51.2-38.4"));
  jump.jumpMileTime = 0;
  jump.last4F = jump.last3F = 0;
  // With the mile time and both furlong times zero, only the four-space footer is left.
  EXPECT_EQ(ResultFooter(MakeRace(jump)), "    ");
}

TEST(RaceCardTexts, OddsLineNamesTheBetType) {
  const TRace race(MakeRace({}));
  EXPECT_EQ(OddsLine(race, 7), Utf8ToSjis("３連単"));
  EXPECT_EQ(BetTypeName(4), Utf8ToSjis("ワイド"));
  // Bet type 8 has no name, so it gives an empty string.
  EXPECT_EQ(BetTypeName(8), "");
}

}  // namespace
