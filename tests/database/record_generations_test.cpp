// The two generations of the masters UM, SK, HN and BR: where the fields of
// an older record go, and that every value it holds comes through.
#include "database/record_generations.h"

#include <gtest/gtest.h>

#include <string>

#include "app/fixed_field.h"
#include "app/sjis.h"
#include "database/jv_records.h"
#include "sample/sample_record.h"

namespace {

using sample::TRecordWriter;

std::string Field(const std::string& record, int offset, int length) {
  return record.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// 35 full-width characters: a breeder name that fills the older 70 bytes.
std::string FullName() {
  std::string name;
  for (int i = 0; i < 35; ++i) name += Utf8ToSjis("牧");
  return name;
}

// A current UM record with every widened field set, and values the older
// widths hold.
std::string CurrentUm() {
  namespace um = jv::um;
  TRecordWriter w("UM", um::kLength, '1', 20230101);
  w.Number(um::kHorseID, 2021100001);
  for (int i = 0; i < um::kPedigreeCount; ++i) {
    if (i != 5) w.Number(sample::Block(um::kPedigreeStart, um::kPedigreeStride, i, um::kPedigreeNo), 11000000 + i);
    w.Text(sample::Block(um::kPedigreeStart, um::kPedigreeStride, i, um::kAncestorName), Utf8ToSjis("アンセスター"));
  }
  w.Number(um::kTrainerCode, 1234);
  w.Number(um::kBreederCode, 654321);
  w.Text(um::kBreederName, FullName(), true);
  w.Number(um::kOwnerCode, 4321);
  w.Number(um::kRaceCount, 17);
  return w.bytes();
}

}  // namespace

// The older UM layout: 8-digit breeding numbers in 44-byte ancestor blocks,
// a 6-digit breeder code at 854 and a 70-byte name at 860; everything after
// it 32 bytes earlier than today.
TEST(RecordGenerationsTest, AnOlderHorseMasterHasItsFieldsWhereTheyWere) {
  const std::string current = CurrentUm();
  const std::string older = ToOlderGeneration(current);
  ASSERT_EQ(older.size(), static_cast<std::size_t>(jv::um::kOlderLength));
  EXPECT_EQ(Field(older, 204, 8), "11000000");
  EXPECT_EQ(Field(older, 212, 12), Field(current, 214, 12));  // the first ancestor's name
  EXPECT_EQ(Field(older, 204 + 44 * 5, 8), "        ");       // a blank number stays blank
  EXPECT_EQ(Field(older, 204 + 44 * 13, 8), "11000013");
  EXPECT_EQ(Field(older, 821, 5), "01234");                   // trainer code
  EXPECT_EQ(Field(older, 854, 6), "654321");
  EXPECT_EQ(Field(older, 860, 70), FullName());
  EXPECT_EQ(Field(older, 950, 6), "004321");                  // owner code
  EXPECT_EQ(Field(older, 1572, 3), "017");
  EXPECT_TRUE(IsOlderGeneration(older));
  EXPECT_FALSE(IsOlderGeneration(current));

  // Widened again it is the record it was: numbers keep their values, the
  // full-width name its full-width blank, a blank number its two blanks.
  const std::string widened = ToCurrentGeneration(older);
  EXPECT_EQ(widened, current);
  EXPECT_EQ(Field(widened, jv::um::kBreederCode.offset, 8), "00654321");
  EXPECT_EQ(Field(widened, jv::um::kPedigreeStart + jv::um::kPedigreeStride * 5, 10), std::string(10, ' '));
  EXPECT_EQ(Field(widened, jv::um::kBreederName.offset + 70, 2), Utf8ToSjis("　"));

  // A name in half-width letters is followed by half-width blanks.
  std::string latin = older;
  latin.replace(860, 70, std::string(68, 'A') + "  ");
  EXPECT_EQ(Field(ToCurrentGeneration(latin), jv::um::kBreederName.offset, 72), std::string(68, 'A') + "    ");
}

// Every kind with two generations comes back whole from a round trip, and
// nothing else is touched.
TEST(RecordGenerationsTest, EveryMasterRoundTripsAndOtherKindsPassUnchanged) {
  struct TCase {
    std::string current;
    int olderLength;
    jv::TField number;  // a widened number and what it reads in the older record
    int olderOffset;
    const char* olderText;
  };
  TRecordWriter sk("SK", jv::sk::kLength, '1', 20230101);
  sk.Number(jv::sk::kHorseID, 2022100005);
  sk.Number(jv::sk::kBreederCode, 100042);
  sk.Text(jv::sk::kArea, Utf8ToSjis("日高"));
  for (int i = 0; i < jv::sk::kPedigreeCount; ++i) {
    sk.Number(sample::Block(jv::sk::kPedigreeStart, jv::sk::kPedigreeStride, i, jv::sk::kPedigreeNo), 12000000 + i);
  }
  TRecordWriter hn("HN", jv::hn::kLength, '1', 20230101);
  hn.Number(jv::hn::kBreedingNo, 11000456);
  hn.Number(jv::hn::kHorseID, 2015100003);
  hn.Text(jv::hn::kHorseName, Utf8ToSjis("サクラヒメ"));
  hn.Number(jv::hn::kBirthYear, 2015);
  hn.Text(jv::hn::kArea, Utf8ToSjis("浦河"));
  hn.Number(jv::hn::kSire, 11000001);
  hn.Number(jv::hn::kDam, 12000002);
  TRecordWriter br("BR", jv::br::kLength, '1', 20230101);
  br.Number(jv::br::kCode, 100042);
  br.Text(jv::br::kName, FullName(), true);
  br.Text(jv::br::kName2, Utf8ToSjis("ミズナラ牧場"), true);
  br.Text(jv::br::kKanaName, "ﾐｽﾞﾅﾗﾎﾞｸｼﾞｮｳ");
  br.Text(jv::br::kAddress, Utf8ToSjis("北海道"));
  const TCase cases[] = {
      {CurrentUm(), jv::um::kOlderLength, jv::um::kBreederCode, 854, "654321"},
      {sk.bytes(), jv::sk::kOlderLength, jv::sk::kBreederCode, 38, "100042"},
      {sk.bytes(), jv::sk::kOlderLength, sample::Block(jv::sk::kPedigreeStart, jv::sk::kPedigreeStride, 13, jv::sk::kPedigreeNo), 64 + 8 * 13, "12000013"},
      {hn.bytes(), jv::hn::kOlderLength, jv::hn::kBreedingNo, 11, "11000456"},
      {hn.bytes(), jv::hn::kOlderLength, jv::hn::kHorseID, 27, "2015100003"},
      {hn.bytes(), jv::hn::kOlderLength, jv::hn::kDam, 235, "12000002"},
      {br.bytes(), jv::br::kOlderLength, jv::br::kCode, 11, "100042"},
  };
  for (const TCase& c : cases) {
    const std::string id = c.current.substr(0, 2);
    const std::string older = ToOlderGeneration(c.current);
    ASSERT_EQ(older.size(), static_cast<std::size_t>(c.olderLength)) << id;
    EXPECT_EQ(older.substr(older.size() - 2), "\r\n") << id;
    EXPECT_EQ(Field(older, c.olderOffset, static_cast<int>(std::string(c.olderText).size())), c.olderText) << id;
    EXPECT_TRUE(IsOlderGeneration(older)) << id;
    EXPECT_FALSE(IsOlderGeneration(c.current)) << id;
    EXPECT_EQ(ToCurrentGeneration(older), c.current) << id;
    // A record of either generation is left alone by the wrong direction.
    EXPECT_EQ(ToCurrentGeneration(c.current), c.current) << id;
    EXPECT_EQ(ToOlderGeneration(older), older) << id;
  }
  // BR: the names keep their place and their text, every form.
  const std::string olderBr = ToOlderGeneration(br.bytes());
  EXPECT_EQ(Field(olderBr, 17, 70), FullName());
  EXPECT_EQ(SjisToUtf8(SqueezeBlanks(Field(olderBr, 87, 70))), "ミズナラ牧場");
  EXPECT_EQ(Field(olderBr, 395, 6), Field(br.bytes(), jv::br::kAddress.offset, 6));

  const std::string ys = TRecordWriter("YS", jv::ys::kLength, '1', 20230101).bytes();
  EXPECT_EQ(ToCurrentGeneration(ys), ys);
  EXPECT_EQ(ToOlderGeneration(ys), ys);
  EXPECT_FALSE(IsOlderGeneration(ys));
  EXPECT_FALSE(IsOlderGeneration("UM"));
}

// A name that ends in a full-width character across the older width loses
// the whole character, never half of it.
TEST(RecordGenerationsTest, ANarrowedNameKeepsWholeCharacters) {
  TRecordWriter w("BR", jv::br::kLength, '1', 20230101);
  const std::string name = "A" + FullName();  // 71 bytes: the last character straddles byte 70
  w.Raw(jv::br::kName, name);
  const std::string older = ToOlderGeneration(w.bytes());
  EXPECT_EQ(Field(older, 17, 70), "A" + FullName().substr(0, 68) + " ");
}
