// Appending delivered records to staging files.
#include "import/staging.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/file_problem.h"
#include "app/sjis.h"
#include "database/jv_records.h"
#include "support/recording_front_end.h"
#include "support/temp_home.h"

namespace {

// A blank record of a kind with its id, data kind "2", creation date and
// the given fields set.
std::string Record(const char* id, std::vector<std::pair<int, std::string>> fields) {
  // The id must be known to FindRecordKind, because the record's length is taken from that kind.
  const TRecordKind* kind = FindRecordKind(id);
  std::string r(static_cast<std::size_t>(kind->length), ' ');
  // The first 11 bytes are the two-letter id, data kind "2" and the creation date "20040601".
  // Fields start at offset 11.
  r.replace(0, 11, std::string(id) + "220040601");
  // The last two bytes of every record are CRLF, as the record length counts them.
  r.replace(r.size() - 2, 2, "\r\n");
  for (const auto& [offset, text] : fields) r.replace(static_cast<std::size_t>(offset), text.size(), text);
  return r;
}

// Puts the 16-character race key at offset 11.
std::string Raced(const char* id, const std::string& raceKey) { return Record(id, {{11, raceKey}}); }

TEST(Staging, EachKindGoesToTheFileOfItsNumber) {
  TTempHome home;
  TRecordingFrontEnd frontEnd;
  struct TCase {
    std::string record;
    std::string file;
  };
  // For RA, the race key "2004052905030811" gives year 2004, then the two-digit pairs 05 and 03,
  // so the file is 20040503. Pair 44 gives one file a year (200444), and a key with a letter at
  // that place gives 200499. TK and WH instead use the eight-digit date 20040529.
  const std::vector<TCase> cases = {
      {Raced("RA", "2004052905030811"), "DATA/RA/20040503.DAT~"},  // Tokyo, 3rd meeting
      {Raced("RA", "2004052944030811"), "DATA/RA/200444.DAT~"},    // a local racecourse: one file a year
      {Raced("RA", "20040529A4000001"), "DATA/RA/200499.DAT~"},    // overseas
      {Raced("SE", "2004052905030811"), "DATA/SE/20040503.DAT~"},
      {Raced("O6", "2004052905030811"), "DATA/O6/20040503.DAT~"},
      {Raced("TK", "2004052905030811"), "DATA/TK/20040529.DAT~"},
      {Raced("WH", "2004052905030811"), "DATA/WH/20040529.DAT~"},
      {Record("WE", {{11, "20040529050308"}}), "DATA/WE/20040529.DAT~"},
      {Record("YS", {{11, "20040529050308"}}), "DATA/YS/2004.DAT~"},
      {Record("UM", {{11, "2001104567"}, {38, "20010415"}}), "DATA/UM/2001.DAT~"},
      {Record("SK", {{11, "2001104567"}, {21, "20010415"}}), "DATA/SK/2001.DAT~"},
      {Record("HN", {{11, "0000123456"}}), "DATA/HN/12.DAT~"},
      {Record("HC", {{11, "0"}, {12, "20040528"}}), "DATA/HC/200405.DAT~"},
      {Record("KS", {{11, "01234"}}), "DATA/KS.DAT~"},
      {Record("RC", {{11, "1"}}), "DATA/RC.DAT~"},
  };
  TStaging staging;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(staging.Append(c.record));
    // Close writes out the open file before it is read back.
    staging.Close();
    EXPECT_EQ(home.ReadFile(c.file), c.record);
    EXPECT_EQ(staging.TouchedFiles().count(home.path() + c.file), 1u);
  }
  // A master of the older generation goes to the file of its number in the
  // current generation.
  std::string older(static_cast<std::size_t>(jv::hn::kOlderLength), ' ');
  // The older HN carries an eight-digit number, "00234567". It is stored widened to the current
  // length with "0000234567", whose digits 23 name the file.
  older.replace(0, 19, "HN22004060100234567");
  older.replace(older.size() - 2, 2, "\r\n");
  ASSERT_TRUE(staging.Append(older));
  staging.Close();
  const std::string stored = home.ReadFile("DATA/HN/23.DAT~");
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(jv::hn::kLength));
  EXPECT_EQ(stored.substr(11, 10), "0000234567");
  EXPECT_TRUE(frontEnd.messages.empty());
}

TEST(Staging, KeepsAFileOpenAcrossOneNumberAndAppendsToWhatIsThere) {
  TTempHome home;
  TRecordingFrontEnd frontEnd;
  std::string earlier = Raced("RA", "2004052905030801");
  home.WriteFile("DATA/RA/20040503.DAT~", earlier);  // left by an interrupted run
  std::string a = Raced("RA", "2004052905030811");
  std::string b = Raced("RA", "2004052905030812");
  // Its key's pairs 05 and 04 give file 20040504.
  std::string other = Raced("RA", "2004060505040801");
  // This key names the same meeting as a and b on another day, so it is appended to 20040503 after
  // them, even though other was written in between.
  std::string c = Raced("RA", "2004053005030901");
  std::string se = Raced("SE", "2004052905030811");

  TStaging staging;
  for (const std::string* r : {&a, &b, &other, &c, &se}) ASSERT_TRUE(staging.Append(*r));
  staging.Close();

  // The earlier contents stay in front, so appending keeps the file's existing records.
  EXPECT_EQ(home.ReadFile("DATA/RA/20040503.DAT~"), earlier + a + b + c);
  EXPECT_EQ(home.ReadFile("DATA/RA/20040504.DAT~"), other);
  EXPECT_EQ(home.ReadFile("DATA/SE/20040503.DAT~"), se);
  EXPECT_EQ(staging.TouchedFiles().size(), 3u);
}

TEST(Staging, AStagingFileOfBrokenLengthIsReportedAndLeftAlone) {
  TTempHome home;
  TRecordingFrontEnd frontEnd;
  // 1271 bytes is one byte short of a whole RA record, which is 1272 bytes long, as the error in
  // the last test shows.
  std::string broken(1271, 'x');
  std::string path = home.WriteFile("DATA/RA/20040503.DAT~", broken);

  TStaging staging;
  // The file's size is checked before anything is appended, so the append fails and the file is
  // neither changed nor counted as touched.
  EXPECT_FALSE(staging.Append(Raced("RA", "2004052905030811")));
  ASSERT_EQ(frontEnd.Errors().size(), 1u);
  EXPECT_EQ(frontEnd.Errors()[0], path + "\n" + SJ("ファイルサイズに異常有り（1271）"));
  EXPECT_EQ(home.ReadFile("DATA/RA/20040503.DAT~"), broken);
  EXPECT_TRUE(staging.TouchedFiles().empty());

  // Another file is still fine.
  EXPECT_TRUE(staging.Append(Raced("RA", "2004060505040801")));
}

TEST(Staging, RefusesRecordsThatAreNotWholeRecordsOfAKnownKind) {
  TTempHome home;
  TRecordingFrontEnd frontEnd;
  TStaging staging;
  std::string ra = Raced("RA", "2004052905030811");
  // A record one byte short of its kind's length is refused.
  EXPECT_FALSE(staging.Append(ra.substr(0, ra.size() - 1)));
  // An unknown id, an empty string and a three-byte fragment are refused as well. Only the two
  // with a known id report an error.
  EXPECT_FALSE(staging.Append("ZZ" + ra.substr(2)));
  EXPECT_FALSE(staging.Append(""));
  EXPECT_FALSE(staging.Append("RA7"));
  EXPECT_TRUE(staging.TouchedFiles().empty());
  // Nothing was written to the file the RA record would have gone to.
  EXPECT_EQ(home.ReadFile("DATA/RA/20040503.DAT~"), "");
  // A record of a known kind but the wrong length names the staging file
  // it was bound for and its length; an unknown id is no record at all.
  EXPECT_EQ(frontEnd.Errors(), (std::vector<std::string>{
                                   home.path() + "DATA/RA/20040503.DAT~\n" + SJ("レコード長に異常有り（1271）"),
                                   home.path() + "DATA/RA/0.DAT~\n" + SJ("レコード長に異常有り（3）")}));
}

}  // namespace
