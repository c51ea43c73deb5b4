// The import from the terminal when the disk gives out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/sjis.h"
#include "cli_run.h"
#include "sample/sample_race_records.h"
#include "support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// A feed of one meeting: 120 races' RA records (about 150 KB) in one file,
// and a second file.
void WriteFeed(const TTempHome& home) {
  std::string first, second;
  for (int i = 0; i < 120; ++i) {
    sample::TRace race;
    race.date = 20250105 + i / 12 * 7;
    race.venue = 5;
    race.venueCode = "05";
    race.meeting = 1;
    race.meetingDay = 1 + i / 12;
    race.raceNo = 1 + i % 12;
    char key[20];
    std::snprintf(key, sizeof key, "%08d0501%02d%02d", race.date, race.meetingDay, race.raceNo);
    race.key = key;
    race.dataKind = 7;
    race.settled = true;
    race.distance = 1600;
    race.track = 11;
    (i < 100 ? first : second) += sample::RaRecord(race, '7', 20250301);
  }
  home.WriteFile("JVFEED/RACE/20250301120000.jvd", first);
  home.WriteFile("JVFEED/RACE/20250302120000.jvd", second);
}

std::map<std::string, std::string> Database(const TTempHome& home) {
  std::map<std::string, std::string> files;
  const fs::path data = home.path() + "DATA";
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(data)) {
    if (!e.is_regular_file()) continue;
    const std::string relative = fs::relative(e.path(), data).string();
    files[relative] = home.ReadFile("DATA/" + relative);
  }
  return files;
}

// Runs the command line with its files limited to `bytes` (prlimit): a
// write beyond the limit ends the process, as a full disk may.
int RunLimited(long bytes, const std::string& args) {
  const char* cli = std::getenv("MIZUNARA_CLI");
  const std::string command = "prlimit --fsize=" + std::to_string(bytes) + " " +
                              (cli != nullptr ? cli : "mizunara-cli") + " " + args + " >/dev/null 2>&1";
  return std::system(command.c_str());
}

}  // namespace

TEST(ImportCommand, AFullSetupKilledByTheFileSizeLimitFinishesOnItsNextRun) {
  std::map<std::string, std::string> clean;
  {
    TTempHome home;
    WriteFeed(home);
    ASSERT_EQ(RunCli("jvlink --feed " + home.path() + "JVFEED --key K").status, 0);
    ASSERT_EQ(RunCli("import --mode 11").status, 0);
    clean = Database(home);
  }
  TTempHome home;
  WriteFeed(home);
  ASSERT_EQ(RunCli("jvlink --feed " + home.path() + "JVFEED --key K").status, 0);
  EXPECT_NE(RunLimited(100000, "import --mode 11"), 0);
  ASSERT_EQ(fs::file_size(home.path() + "DATA/RA/20250501.DAT~"), 100000u) << "cut inside a record";

  TRun again = RunCli("import --mode 11");
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("DATA/RA/20250501.DAT~\n末尾の切れたレコードを切り詰めました（100000 → 99216）"),
            std::string::npos)
      << again.out;
  EXPECT_EQ(again.out.find("異常"), std::string::npos) << again.out;
  EXPECT_TRUE(Database(home) == clean) << "the database of a clean import";
}
