// Extracting LZH archives: the methods and header levels that KOL archives
// come in, and archives that must not write anything.
#include "import/lzh_extract.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/sjis.h"
#include "kol_fixture.h"
#include "sample/lzh_writer.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a fresh temporary home, and the archive and its members are written to and
// read from the same folder.
class LzhExtract : public ::testing::Test {
 protected:
  // The archives' folder, with a sibling that an escaping member would hit.
  std::string Folder() const { return home_.path() + "in/down/"; }
  // The parent of the archives' folder. After a refusal it must still hold only "down", which
  // shows that no member escaped upward.
  std::string Outside() const { return home_.path() + "in/"; }

  TTempHome home_;
  // Enough text for the methods to compress: KOL records of three races.
  const std::string kd2_ = KolTestRecord(20251227, 1, 20251220, 11) + KolTestRecord(20251227, 2, 20251220, 22) +
                           KolTestRecord(20251227, 3, 20251220, 33);
};

// MakeJlhaArchive builds a real archive from its options. Each case first checks that the expected
// method id is in the archive's bytes, so the case really exercises that method before extraction
// is judged.
TEST_F(LzhExtract, ReadsTheMethodsAndHeaderLevelsOfLha) {
  struct TCase {
    const char* options;
    const char* method;
  };
  // Default, o6 and o7 give -lh5-, -lh6- and -lh7-, and z stores without compression (-lh0-). The
  // digit options keep -lh5-, so those cases differ from the default only in how the archive is
  // written.
  for (const TCase& c : {TCase{"", "-lh5-"}, TCase{"o6", "-lh6-"}, TCase{"o7", "-lh7-"}, TCase{"z", "-lh0-"},
                         TCase{"0", "-lh5-"}, TCase{"1", "-lh5-"}, TCase{"2", "-lh5-"}}) {
    SCOPED_TRACE(c.options);
    fs::remove_all(Folder());
    const std::string archive = Folder() + "KOL.lzh";
    MakeJlhaArchive(archive, {{"kol_ods.kd2", kd2_}, {"kol_sub.kd2", "second member\r\n"}}, c.options);
    std::string bytes = home_.ReadFile("in/down/KOL.lzh");
    ASSERT_NE(bytes.find(c.method), std::string::npos);

    const TLzhExtraction result = ExtractLzh(archive, Folder());
    ASSERT_TRUE(result.ok) << SjisToUtf8(result.problem);
    // Both members are reported by name, in the order they were put into the archive.
    EXPECT_EQ(result.files, (std::vector<std::string>{"kol_ods.kd2", "kol_sub.kd2"}));
    EXPECT_EQ(home_.ReadFile("in/down/kol_ods.kd2"), kd2_);
    EXPECT_EQ(home_.ReadFile("in/down/kol_sub.kd2"), "second member\r\n");
    // The folder holds exactly the archive and its two members, with no temporary or extra files
    // left behind.
    EXPECT_EQ(FolderNames(Folder()), (std::vector<std::string>{"KOL.lzh", "kol_ods.kd2", "kol_sub.kd2"}));
  }
}

// Member names carry folders with both "/" and "\" separators. Only the last part of each name is
// used, so both members land directly in the archive's folder.
TEST_F(LzhExtract, WritesMembersUnderTheirOwnNamesWithoutTheirFolders) {
  const std::string archive = Folder() + "KOL.lzh";
  MakeStoredArchive(archive, {{"data/kol_ods.kd2", kd2_}, {"data\\sub\\note.txt", "note"}});
  const TLzhExtraction result = ExtractLzh(archive, Folder());
  ASSERT_TRUE(result.ok) << SjisToUtf8(result.problem);
  EXPECT_EQ(home_.ReadFile("in/down/kol_ods.kd2"), kd2_);
  EXPECT_EQ(home_.ReadFile("in/down/note.txt"), "note");
  EXPECT_EQ(FolderNames(Folder()), (std::vector<std::string>{"KOL.lzh", "kol_ods.kd2", "note.txt"}));
}

// Each archive holds a good kol_ods.kd2 first, so "nothing written" also
// means that the refusal comes before any member is put in place.
TEST_F(LzhExtract, RefusesAnArchiveWithAMemberThatWouldLeaveTheFolder) {
  // The archive is given as raw bytes so that hand-made members can be put in it. The reason is a
  // fragment that must appear in the problem text after Utf8ToSjis.
  struct TCase {
    std::string archive;  // bytes
    const char* reason;
  };
  // The cases cover ".." written with "/", nested, and with "\"; an absolute path, in both POSIX
  // and drive-letter form; a member named like the archive itself; and a link member placed before
  // an otherwise good archive.
  const std::vector<TCase> cases = {
      {sample::LzhArchive({{"kol_ods.kd2", kd2_}, {"../x.kd2", "x"}}), "「..」を含む名前"},
      {sample::LzhArchive({{"kol_ods.kd2", kd2_}, {"sub/../../x.kd2", "x"}}), "「..」を含む名前"},
      {sample::LzhArchive({{"kol_ods.kd2", kd2_}, {"..\\x.kd2", "x"}}), "「..」を含む名前"},
      {sample::LzhArchive({{"kol_ods.kd2", kd2_}, {Outside() + "x.kd2", "x"}}), "絶対パス"},
      {sample::LzhArchive({{"kol_ods.kd2", kd2_}, {"C:\\x.kd2", "x"}}), "絶対パス"},
      {sample::LzhArchive({{"kol_ods.kd2", kd2_}, {"KOL.lzh", "x"}}), "書庫自身と同じ名前"},
      {LinkMember("kol_ods.kd2", Outside() + "x.kd2") + sample::LzhArchive({{"kol_ods.kd2", kd2_}}), "リンク"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.reason);
    // Removes the whole "in" folder, including the previous case's archive, so that WriteFile
    // starts each case from nothing.
    fs::remove_all(Outside());
    const std::string archive = home_.WriteFile("in/down/KOL.lzh", c.archive);
    const TLzhExtraction result = ExtractLzh(archive, Folder());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.problem.find(Utf8ToSjis(c.reason)), std::string::npos) << SjisToUtf8(result.problem);
    EXPECT_TRUE(result.files.empty());
    EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"KOL.lzh"});
    EXPECT_EQ(FolderNames(Outside()), std::vector<std::string>{"down"});
    // The archive's own bytes are untouched, which matters for the member named KOL.lzh.
    EXPECT_EQ(home_.ReadFile("in/down/KOL.lzh"), c.archive);
  }
}

TEST_F(LzhExtract, RefusesADamagedArchiveAndWritesNothing) {
  const std::string good = sample::LzhArchive({{"kol_ods.kd2", kd2_}, {"kol_b.kd2", kd2_}});
  std::string badCrc = good;
  // Flipping the lowest bit leaves the first member intact. An empty folder afterwards therefore
  // means no member at all is left in place when any member's check fails.
  badCrc[good.size() - 10] ^= 0x01;  // a byte of the second member's data
  // A bad checksum, a truncated archive and a ZIP header all give the same general "cannot be read
  // as LZH" message.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"CRC", badCrc},
      {"cut short", good.substr(0, good.size() - 100)},
      {"not LZH", "PK\x03\x04 not an lzh archive at all"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    fs::remove_all(Folder());
    const std::string archive = home_.WriteFile("in/down/KOL.lzh", bytes);
    const TLzhExtraction result = ExtractLzh(archive, Folder());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.problem.find(SJ("LZH書庫として読めません。")), std::string::npos) << SjisToUtf8(result.problem);
    EXPECT_EQ(FolderNames(Folder()), std::vector<std::string>{"KOL.lzh"});
  }
}

// A symbolic link already stands where the member will go, pointing at a file outside the folder.
// The member must replace the link rather than be written into the link's target.
TEST_F(LzhExtract, ReplacesALinkInTheFolderInsteadOfWritingThroughIt) {
  const std::string target = home_.WriteFile("in/precious.txt", "keep me");
  fs::create_directories(Folder());
  fs::create_symlink(target, Folder() + "kol_ods.kd2");
  const std::string archive = Folder() + "KOL.lzh";
  MakeStoredArchive(archive, {{"kol_ods.kd2", kd2_}});
  const TLzhExtraction result = ExtractLzh(archive, Folder());
  ASSERT_TRUE(result.ok) << SjisToUtf8(result.problem);
  EXPECT_FALSE(fs::is_symlink(Folder() + "kol_ods.kd2"));
  EXPECT_EQ(home_.ReadFile("in/down/kol_ods.kd2"), kd2_);
  // The link's target keeps its old contents.
  EXPECT_EQ(home_.ReadFile("in/precious.txt"), "keep me");
}

}  // namespace
