// mizunara-cli kol on the sample world: its KOL archive imported from the
// terminal, and the race card then showing the predicted odds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli_run.h"
#include "import/kol_files.h"
#include "sample/lzh_writer.h"
#include "support/sample_database.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// The card for a race sold later than the imported cards shows the KOL odds only after the setting
// is switched on.
TEST(CliKol, ImportsTheSampleArchiveAndTheCardShowsItsOddsWhereNoneArePublished) {
  TTempHome home;
  CopySampleDatabase(home.path());
  const std::string down = home.path() + "down/";
  CopySampleKolArchives(down);
  // CopySampleKolArchives must leave exactly one archive in down/, since the test takes the
  // folder's single entry as the archive.
  ASSERT_EQ(std::distance(fs::directory_iterator(down), fs::directory_iterator()), 1);
  const std::string archive = fs::directory_iterator(down)->path().string();
  const std::string name = fs::path(archive).filename().string();

  // On success the command moves the archive into a DONE folder beside it, which the checks at 279
  // and 280 confirm from both ends.
  TRun run = RunCli("kol " + archive);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(name + " の処理中"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("; moved to DONE/"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(down + "DONE/" + name));
  EXPECT_FALSE(fs::exists(archive));

  // The first race of the last date: sold from Saturday on, so the Friday's
  // race cards carry no odds for it.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(home.path() + "DATA/KOL")) files.push_back(entry.path());
  ASSERT_FALSE(files.empty());
  // Sorted paths put the file wanted here last.
  std::sort(files.begin(), files.end());
  const std::string kol = home.ReadFile("DATA/KOL/" + files.back().filename().string());
  // A KOL record is 1504 bytes, like the one written at 305: 1502 characters and CRLF. KolRaceID
  // reads the race key from the first record.
  ASSERT_GE(kol.size(), 1504u);
  const std::string key = KolRaceID(std::string_view(kol).substr(0, 1504)).RaceKey();

  TRun off = RunCli("card " + key);
  EXPECT_EQ(off.status, 0) << off.out;
  EXPECT_EQ(off.out.find("[KOL予想オッズ]"), std::string::npos) << off.out;
  // Until this setting is on, the card leaves the predicted-odds section out even with the archive
  // imported.
  ASSERT_EQ(RunCli("settings InPut KOL 1").status, 0);
  TRun on = RunCli("card " + key);
  EXPECT_EQ(on.status, 0) << on.out;
  EXPECT_NE(on.out.find(key + "  "), std::string::npos) << on.out;
  EXPECT_NE(on.out.find("[KOL予想オッズ]"), std::string::npos) << on.out;
}

TEST(CliKol, ARefusedArchiveEndsWithStatusOne) {
  TTempHome home;
  const std::string archive = home.WriteFile(
      "down/KOL.lzh", sample::LzhArchive({{"kol_ods.kd2", std::string(1502, ' ') + "\r\n"}, {"../x.kd2", "x"}}));
  TRun run = RunCli("kol " + archive);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("「..」を含む名前のファイルが含まれています: ../x.kd2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("KOL.lzh: not imported, left in place"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(archive));
  // The bad member is written neither in down/ nor one level up.
  EXPECT_FALSE(fs::exists(home.path() + "down/x.kd2"));
  EXPECT_FALSE(fs::exists(home.path() + "x.kd2"));
  // Without an archive argument it is a usage error, status 2.
  EXPECT_EQ(RunCli("kol").status, 2);
  EXPECT_EQ(RunCli("kol --help").status, 0);
}

}  // namespace
