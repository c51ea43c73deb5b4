// Japanese folder names: paths are Shift-JIS inside the program and UTF-8
// on disk, converted where the program meets the file system.
#include "app/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/file_io.h"
#include "app/output_folders.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "support/temp_home.h"

namespace {

std::string Sj(const std::string& utf8) { return Utf8ToSjis(utf8); }

}  // namespace

TEST(FileSystemNames, OnlyNamesThatShiftJisWritesComeBackAsThemselves) {
  struct {
    const char* name;
    bool writable;
  } cases[] = {
      {"/tmp/plain/", true},
      {"/tmp/ミズナラ/予想/", true},
      {"/tmp/ソフト表/", true},     // second bytes 0x5C ("\"): no path separator
      {"/tmp/ｶﾀｶﾅ/", true},       // half-width katakana, one byte each
      {"/tmp/①Ⅱ/", true},         // NEC special characters of CP932
      {"/tmp/波〜線/", false},      // the wave dash comes back as a full-width tilde
      {"/tmp/한국어/", false},
      {"/tmp/emoji\xF0\x9F\x90\x8E/", false},
  };
  for (const auto& c : cases) {
    std::string path;
    EXPECT_EQ(PathFromFileSystem(c.name, path), c.writable) << c.name;
    if (c.writable) {
      EXPECT_EQ(FileSystemName(path), c.name) << c.name;
    }
  }
  EXPECT_EQ(UnwritableNameText("/tmp/한/"), Sj("/tmp/?/\nこのフォルダ名はShift-JISで書けないため使えません。"));
}

TEST(FileSystemNames, AJapaneseProgramFolderIsShiftJisInsideAndUtf8OnDisk) {
  TTempHome home("ミズナラ");
  const std::string folder = ProgramFolder();
  EXPECT_EQ(FileSystemName(folder), home.path());
  EXPECT_NE(folder.find(Sj("ミズナラ")), std::string::npos);
  EXPECT_EQ(ProgramFolderProblem(), "");

  // The first-run defaults are Shift-JIS text in the settings file.
  DefaultOutputFolders();
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kYosoPath, ""), folder + "TEXT/");
  EXPECT_NE(home.ReadFile("Umayado.ini").find("YOSO_PATH=" + folder + "TEXT/\r\n"), std::string::npos);

  // Files made through the program's paths carry the UTF-8 names.
  const std::string out = folder + Sj("予想/出力/");
  ASSERT_TRUE(CreateFolderChain(out));
  ASSERT_TRUE(WriteFileAtomically(out + Sj("馬.TXT"), "x"));
  EXPECT_TRUE(std::filesystem::exists(home.path() + "予想/出力/馬.TXT"));
  EXPECT_EQ(FolderEntries(out), std::vector<std::string>{Sj("馬.TXT")});
  std::string data;
  EXPECT_TRUE(ReadWholeFile(out + Sj("馬.TXT"), data));
  EXPECT_EQ(data, "x");
  EXPECT_TRUE(fsys::Exists(out));
  EXPECT_EQ(fsys::Rename(out + Sj("馬.TXT"), out + Sj("騎手.TXT")), 0);
  EXPECT_TRUE(std::filesystem::exists(home.path() + "予想/出力/騎手.TXT"));

  // A name that Shift-JIS cannot write is none of the program's files.
  std::ofstream(home.path() + "予想/出力/한.TXT") << "y";
  EXPECT_EQ(FolderEntries(out), std::vector<std::string>{Sj("騎手.TXT")});
}

TEST(FileSystemNames, AProgramFolderThatShiftJisCannotWriteIsRefused) {
  TTempHome home("한국어");
  EXPECT_EQ(ProgramFolderProblem(), UnwritableNameText(home.path()));
}
