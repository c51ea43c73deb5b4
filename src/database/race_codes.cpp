/*
 * Turns fixed-width fields of race and runner records into small integer codes, and turns those
 * codes back into CP932 display text. Decoders read characters or ParseFixedField numbers through
 * switch tables and fall back to 0, or -1 for the track, when nothing matches. Texts come from
 * function-local static TTextTable objects, built from UTF-8 on first use and returned by
 * reference, so the references stay valid for the life of the program. Composite texts (symbol,
 * class condition, track, margin, carried weight) join several table entries and formatted numbers
 * into a new string.
 */
#include "database/race_codes.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "app/fixed_field.h"
#include "app/number_text.h"
#include "app/sjis.h"

namespace {

// A table of texts by value, written in UTF-8 and converted to CP932 once.
class TTextTable {
 public:
  // Converting in the constructor means each static table pays the UTF-8 to CP932 cost once, at
  // its first use; every later lookup returns a stored string.
  TTextTable(std::initializer_list<const char*> utf8) {
    for (const char* text : utf8) texts_.push_back(Utf8ToSjis(text));
  }
  // The text of `index`; the empty text outside the table.
  const std::string& operator[](int index) const {
    // A static empty string lets an out-of-range lookup still return a reference that outlives the
    // call. Negative indexes land here, and so does any index at or past the size, e.g. 9 in a
    // table of 9 entries.
    static const std::string empty;
    if (index < 0 || index >= static_cast<int>(texts_.size())) return empty;
    return texts_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<std::string> texts_;
};

// AbnormalityText returns a reference, so its miss case needs a string with static lifetime, just
// like the table's own empty text.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

// "%2s" of a text: right-aligned in two bytes.
std::string RightAligned(const std::string& text, std::size_t width) {
  // Widths count CP932 bytes, so a full-width character fills two. A text already at or past the
  // width is returned whole, never cut.
  if (text.size() >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

std::string LeftAligned(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  return text + std::string(width - text.size(), ' ');
}

}  // namespace

// ---------------------------------------------------------------------------
// Race codes.

int DecodeGrade(const char* field) {
  // Only the first character is read. F-H give the same values as A-C, so flat and jump grades
  // share 4-6.
  switch (field[0]) {
    case ' ': return 1;
    case 'A': case 'F': return 6;
    case 'B': case 'G': return 5;
    case 'C': case 'H': return 4;
    case 'D': return 3;
    case 'E': return 2;
    case 'L': return kListedGrade;
    default: return 0;
  }
}

int ClassGrade(int grade) { return grade == kListedGrade ? 2 : grade; }

bool IsGradedRace(int grade) { return grade >= 4 && grade <= 6; }

// Example: code 12 gives 12 % 5 = 2, so 2, and 12 / 10 = 1 adds nothing. Code 23 gives 23 % 5 = 3,
// so 4, and 23 / 10 = 2 adds 50, making 54. Unreadable input parses to 0 and gives 0.
int DecodeAgeClass(const char* field) {
  int code = ParseFixedField(field, 2);
  int value = 0;
  switch (code % 5) {
    case 1: value = 1; break;
    case 2: value = 2; break;
    case 3: value = 4; break;
    case 4: value = 5; break;
    default: break;
  }
  if (code / 10 >= 2) value += 50;
  return value;
}

// Example: "B14" gives hundreds 2, tens 1 and units 4, so 214. A first character outside the list
// leaves hundreds at 0, but the two digits still count.
int DecodeSymbol(const char* field) {
  int hundreds = 0;
  switch (field[0]) {
    case 'A': hundreds = 1; break;
    case 'B': hundreds = 2; break;
    case 'C': hundreds = 3; break;
    case 'D': case 'G': case 'H': hundreds = 4; break;
    case 'E': case 'I': case 'J': hundreds = 5; break;
    case 'F': case 'K': case 'L': hundreds = 6; break;
    case 'M': hundreds = 7; break;
    case 'N': hundreds = 8; break;
    default: break;
  }
  return hundreds * 100 + ParseFixedFieldInRange(field + 1, 1, 4) * 10 +
         ParseFixedFieldInRange(field + 2, 1, 4);
}

// Remapping these four codes into 71-91 keeps them below 100, in the tens that ClassConditionText
// treats as newcomer, maiden and open.
int DecodeCondition(const char* field) {
  int code = ParseFixedField(field, 3);
  switch (code) {
    case 701: return 71;
    case 702: return 72;
    case 703: return 81;
    case 999: return 91;
    default: return code;
  }
}

int DecodeTrack(const char* field) { return TrackValueOfCode(ParseFixedField(field, 2)); }

// Several stored codes collapse into one value: 11, 14 and 15 all give 12, and 51 and 53-59 all
// give 110.
int TrackValueOfCode(int code) {
  switch (code) {
    case 10: return 14;
    case 11: case 14: case 15: return 12;
    case 12: case 13: case 16: return 13;
    case 17: case 20: case 21: return 10;
    case 18: case 19: case 22: return 11;
    case 23: return 22;
    case 24: return 20;
    case 25: return 23;
    case 26: return 21;
    case 27: return 32;
    case 28: return 30;
    case 29: return 24;
    case 51: case 53: case 54: case 55: case 56: case 57: case 58: case 59: return 110;
    case 52: return 120;
    default: return -1;
  }
}

int SurfaceKindOfTrack(int track) {
  // The tens digit decides. 12 → 1, 22 → 2, 110 → 11, which is above 10, so 3. Sand values such as
  // 32, and -1, give 0.
  int tens = track / 10;
  if (tens == 1) return 1;
  if (tens == 2) return 2;
  if (tens > 10) return 3;
  return 0;
}

// ---------------------------------------------------------------------------
// Race texts.

const std::string& WeekdayText(int weekday) {
  static const TTextTable table{"", "土", "日", "祝", "月", "火", "水", "木", "金"};
  return table[weekday];
}

const std::string& GradeShortText(int grade) {
  static const TTextTable table{"", "", "", "G ", "G3", "G2", "G1", "L "};
  return table[grade];
}

const std::string& GradeLongText(int grade, int track) {
  static const TTextTable flat{"", "", "", "重賞", "Ｇ３", "Ｇ２", "Ｇ１", "Ｌ"};
  static const TTextTable jump{"", "", "", "重賞", "Ｊ・Ｇ３", "Ｊ・Ｇ２", "Ｊ・Ｇ１", "Ｌ"};
  // The threshold 100 catches both jump values, 110 and 120, from TrackValueOfCode.
  return track >= 100 ? jump[grade] : flat[grade];
}

const std::string& AgeClassText(int ageClass) {
  static const TTextTable table{"",         "２歳指定", "３歳指定", "４歳指定", "３歳以上",
                                "４歳以上", "５歳以上", "",         "",         "一般"};
  // The mod strips the Anglo-Arab +50 from DecodeAgeClass, so 54 reads the same entry as 4.
  return table[ageClass % 50];
}

std::string SymbolText(int symbol) {
  static const TTextTable hundreds{"",       "(混合)", "(父)",     "(市)",     "(抽)",
                                   "[抽]",   "(市)(抽)", "九州産馬", "(国際)"};
  static const TTextTable tens{"", "牡", "牝", "牡・ｾﾝ", "牡・牝"};
  static const TTextTable units{"", "(指定)", "若手騎手", "[指定]", "(特指)", "中央交流", "中央認定"};
  if (symbol <= 0) return std::string();
  // 214 reads hundreds[2], tens[1] and units[4]. A digit with no entry, such as hundreds 9, adds
  // the empty text.
  return hundreds[symbol / 100] + tens[symbol / 10 % 10] + units[symbol % 10];
}

const std::string& WeightTypeText(int weightType) {
  static const TTextTable table{"", "ハンデ", "別定", "馬齢", "定量"};
  return table[weightType];
}

const std::string& WeatherText(int weather) {
  static const TTextTable table{"", "晴", "曇", "雨", "小雨", "雪", "小雪"};
  return table[weather];
}

const std::string& GoingText(int going) {
  static const TTextTable table{"", "良", "稍", "重", "不"};
  return table[going];
}

// Form 8 with 16: tens 1, not round, no special case, so TwoColumnNumber(16) + "00" + 万下. Any
// other form with 5 gives FullWidthNumber(5) + ００万下.
std::string ClassConditionText(int condition, int form) {
  if (condition <= 0 || condition >= 100) return std::string();
  int tens = condition / 10;
  bool round = condition % 10 == 0;
  if (form == 2) {
    // In the short form, every 7x and 8x and the round 90 read empty. 91 falls through to "OP",
    // and 92-99 print as plain numbers.
    if ((tens >= 7 && round) || tens == 7 || tens == 8) return std::string();
    if (tens == 9) return "OP";
    return std::to_string(condition);
  }
  // In the long forms, round tens from 70 up read empty before the named cases. The other 7x-9x
  // values that are not named fall to the money text.
  if (tens >= 7 && round) return std::string();
  switch (condition) {
    case 71: return SJ("新馬");
    case 72: return SJ("未出走");
    case 73: return SJ("初出走");
    case 81: return SJ("未勝利");
    case 91: return SJ("オ－プン");
    default: break;
  }
  if (form == 8) return TwoColumnNumber(condition) + "00" + SJ("万下");
  return FullWidthNumber(condition) + SJ("００万下");
}

const std::string& TrackLetter(int track, bool kanji) {
  // Index: surface kind 1-3, then 4 for the sand tracks (tens digit 3),
  // which have no surface kind of their own.
  static const TTextTable letters{"", "T", "D", "J", "S"};
  static const TTextTable kanjis{"", "芝", "ダ", "障", "砂"};
  int kind = SurfaceKindOfTrack(track);
  // Sand values (30-32) get kind 0 from SurfaceKindOfTrack, so their tens digit 3 moves them to
  // index 4.
  if (kind == 0 && track / 10 == 3) kind = 4;
  return kanji ? kanjis[kind] : letters[kind];
}

std::string TrackText(int track, int courseDiv) {
  static const TTextTable surfaces{"", "芝", "ダート", "障害", "サンド"};
  static const TTextTable flatVariants{"", "・外", "", "・外", "・直線"};
  static const TTextTable jumpVariants{"", "・芝", "・ダ"};
  static const TTextTable railLetters{"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
  static const TTextTable railDigits{"", "１", "２"};
  if (track <= 0) return std::string();
  int kind = SurfaceKindOfTrack(track);
  if (kind == 0 && track / 10 == 3) kind = 4;
  std::string text = surfaces[kind];
  if (kind == 3) {
    // For 110, 110 % 100 / 10 = 1 gives ・芝, and for 120 the result 2 gives ・ダ. Flat values use
    // their units: 11 → ・外, 14 → ・直線, 12 → nothing.
    text += jumpVariants[track % 100 / 10];
  } else if (kind != 0) {
    text += flatVariants[track % 10];
  }
  if (courseDiv > 0) {
    // courseDiv 111 gives 111 / 10 - 10 = 1, so Ｂ, and 111 % 10 = 1, so １, making "(Ｂ１)". A
    // courseDiv below 100 gives a negative index and reads no letter.
    text += "(" + railLetters[courseDiv / 10 - 10];
    text += railDigits[courseDiv % 10] + ")";
  }
  return text;
}

std::string OddsTimeLabel(int state, int daysBefore, int hour, int minute) {
  switch (state) {
    // Race-day odds (daysBefore 0) leave `day` empty and read like "[09:30]". Any day count other
    // than 0, 1 or 2 returns before formatting.
    case 1: {
      std::string day;
      if (daysBefore == 1) {
        day = SJ("前日");
      } else if (daysBefore == 2) {
        day = SJ("前々日");
      } else if (daysBefore != 0) {
        return std::string();
      }
      char time[16];
      // sizeof time bounds the write, so an hour or minute wider than two digits is cut rather
      // than written past the buffer.
      std::snprintf(time, sizeof time, "%02d:%02d]", hour, minute);
      return "[" + day + time;
    }
    case 2:
      if (daysBefore == 1) return SJ("[前日最終]");
      if (daysBefore == 2) return SJ("[前々日最終]");
      return std::string();
    case 3: return SJ("[最終]");
    case 4:
    case 5: return SJ("[確定]");
    case -1: return SJ("[KOL予想オッズ]");
    case -2: return SJ("[FKEIBADO予想オッズ]");
    default: return std::string();
  }
}

// ---------------------------------------------------------------------------
// Runner codes.

int DecodeAbnormality(const char* field) {
  switch (field[0]) {
    case '1': return 23;
    case '2': return 21;
    case '3': return 22;
    case '4': return 11;
    case '5': return 2;
    case '6': return 3;
    case '7': return 1;
    default: return 0;
  }
}

// "1234": 1234 / 1000 = 1 minute, which is 600 tenths, plus 1234 % 1000 = 234 tenths, giving 834.
int TimeFromMsst(const char* field) {
  int value = ParseFixedField(field, 4);
  return value / 1000 * 600 + value % 1000;
}

int DecodeMargin(const char* field) {
  int kind = 0;
  int lengths = 0;
  switch (field[0]) {
    case 'A': kind = 3; break;
    case 'D': kind = 1; break;
    case 'H': kind = 2; break;
    case 'K': kind = 4; break;
    case 'T': kind = 8; break;
    case 'Z': lengths = 10; break;
    default:
      if (field[0] >= '0' && field[0] <= '9') lengths = field[0] - '0';
      break;
  }
  // The fraction is read after the letter and overwrites `kind`. "112": the first character '1'
  // gives lengths 1, and "12" gives kind 6, so 6 + 1 × 10 = 16.
  switch (ParseFixedField(field + 1, 2)) {
    case 12: kind = 6; break;
    case 14: kind = 5; break;
    case 34: kind = 7; break;
    default: break;
  }
  return kind + lengths * 10;
}

// The 600 m field wins when it reads 1-998, e.g. "345" gives 345. If it reads 0 or 999, the 800 m
// field is tried and negated, e.g. "467" gives -467, so callers can tell the two apart by sign.
int DecodeLastFurlongs(const char* last800, const char* last600) {
  int value = ParseFixedField(last600, 3);
  if (value >= 1 && value <= 998) return value;
  value = ParseFixedField(last800, 3);
  if (value >= 1 && value <= 998) return -value;
  return 0;
}

// ---------------------------------------------------------------------------
// Runner texts.

const std::string& SexText(int sex) {
  static const TTextTable table{"", "牡", "牝", "ｾﾝ"};
  return table[sex];
}

const std::string& BlinkerText(int blinker) {
  static const TTextTable table{"", "B"};
  return table[blinker];
}

const std::string& ApprenticeText(int apprentice) {
  static const TTextTable table{"", "☆", "△", "▲", "★", "", "", "", "", "◇"};
  return table[apprentice];
}

const std::string& HorseMarkText(int mark) {
  static const TTextTable table{
      "",               "(抽)",         "[抽]",         "(父)",         "(市)",
      "(地)",           "(外)",         "(父)(抽)",     "(父)(市)",     "(父)(地)",
      "(市)(地)",       "(外)(地)",     "(父)(市)(地)", "",             "",
      "(招)",           "(招)(外)",     "(招)(父)",     "(招)(市)",     "(招)(父)(市)",
      "(父)(外)",       "[地]",         "(外)[地]",     "(父)[地]",     "(市)[地]",
      "(父)(市)[地]",   "[外]",         "(父)[外]",     "",             "",
      "",               "(持)",         "",             "",             "",
      "",               "",             "",             "",             "",
      "(父)(外)(地)",   "(父)(外)[地]"};
  return table[mark];
}

const std::string& MarginKindText(int kind) {
  static const TTextTable table{"", "同着", "ハナ", "頭", "クビ", "1/4", "1/2", "3/4", "大差"};
  return table[kind];
}

// Five columns in every case. 16 → "１" padded to 2 plus "1/2" → "１1/2". 6 → "  " plus "1/2". 2 →
// "ハナ" (4 bytes) plus one space. 100 → "10" plus three spaces.
std::string MarginText(int margin) {
  int lengths = margin / 10;
  int kind = margin % 10;
  const std::string& kindText = MarginKindText(kind);
  if (lengths == 0) {
    if (kind >= 5 && kind <= 7) return "  " + RightAligned(kindText, 3);
    return LeftAligned(kindText, 5);
  }
  return RightAligned(TwoColumnNumber(lengths), 2) + RightAligned(kindText, 3);
}

const std::string& AbnormalityText(int abnormality, int width) {
  struct TRow {
    int code;
    const char* one;
    const char* two;
  };
  static const TRow kRows[] = {{1, "降", "降着"},  {2, "失", "失格"},  {3, "再", "再騎"},
                               {11, "止", "中止"}, {21, "除", "発除"}, {22, "除", "競除"},
                               {23, "消", "取消"}};
  // ones and twos are filled in kRows order, so index i of each vector belongs to row i.
  static const std::vector<std::string> ones = [] {
    std::vector<std::string> texts;
    for (const TRow& row : kRows) texts.push_back(Utf8ToSjis(row.one));
    return texts;
  }();
  static const std::vector<std::string> twos = [] {
    std::vector<std::string> texts;
    for (const TRow& row : kRows) texts.push_back(Utf8ToSjis(row.two));
    return texts;
  }();
  // Width 0-3 gives column 1 (3 / 2 = 1, and 0 is raised to 1). Width 4 and up gives column 2.
  int column = width / 2;
  if (column < 1) column = 1;
  if (column > 2) column = 2;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].code == abnormality) return column == 1 ? ones[i] : twos[i];
  }
  return Empty();
}

std::string CarriedText(int carried, int apprentice) {
  if (carried == 0) return std::string();
  char number[32];
  // 550 prints "55" behind the mark padded to two bytes, "  55" or "☆55". 545 prints "54.5" behind
  // the unpadded mark, which keeps the same total width.
  if (carried % 10 == 0) {
    std::snprintf(number, sizeof number, "%2.0f", carried / 10.0);
    return RightAligned(ApprenticeText(apprentice), 2) + number;
  }
  std::snprintf(number, sizeof number, "%4.1f", carried / 10.0);
  return ApprenticeText(apprentice) + number;
}
