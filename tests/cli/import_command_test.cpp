// The import from the terminal when the disk gives out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <map>

#include "app/data_folder_lock.h"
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

// Runs the command line with its files limited to `bytes` (prlimit). A
// write beyond the limit ends the process, as a kill would; with the signal
// ignored, it fails as a write to a full disk fails.
TRun RunLimited(long bytes, bool signalIgnored, const std::string& args) {
  const char* cli = std::getenv("MIZUNARA_CLI");
  const std::string command = std::string(signalIgnored ? "trap '' XFSZ; " : "") + "exec prlimit --fsize=" +
                              std::to_string(bytes) + " " + (cli != nullptr ? cli : "mizunara-cli") + " " + args;
  TRun run{-1, ""};
  FILE* pipe = popen(("sh -c \"" + command + "\" 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  run.status = pclose(pipe);
  return run;
}

}  // namespace

TEST(ImportCommand, AFullSetupStoppedByTheFileSizeLimitFinishesOnItsNextRun) {
  std::map<std::string, std::string> clean;
  {
    TTempHome home;
    WriteFeed(home);
    ASSERT_EQ(RunCli("jvlink --feed " + home.path() + "JVFEED --key K").status, 0);
    ASSERT_EQ(RunCli("import --mode 11").status, 0);
    clean = Database(home);
  }
  for (bool signalIgnored : {false, true}) {
    TTempHome home;
    WriteFeed(home);
    ASSERT_EQ(RunCli("jvlink --feed " + home.path() + "JVFEED --key K").status, 0);
    TRun limited = RunLimited(100000, signalIgnored, "import --mode 11");
    EXPECT_NE(limited.status, 0) << limited.out;
    if (signalIgnored) {
      // The failed write names the file and the system's reason.
      EXPECT_NE(limited.out.find("error: " + home.path() + "DATA/RA/20250501.DAT~\nファイルサイズの上限を超えた。"),
                std::string::npos)
          << limited.out;
    }
    ASSERT_EQ(fs::file_size(home.path() + "DATA/RA/20250501.DAT~"), 100000u) << "cut inside a record";

    TRun again = RunCli("import --mode 11");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("DATA/RA/20250501.DAT~\n末尾の切れたレコードを切り詰めました（100000 → 99216）"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(again.out.find("error"), std::string::npos) << again.out;
    EXPECT_TRUE(Database(home) == clean) << "the database of a clean import";
  }
}

TEST(ImportCommand, AMissingFeedFolderOrAReportedProblemIsAnErrorWithExitStatus1) {
  TTempHome home;
  // jvlink --feed keeps an absolute path, and only that of a folder.
  TRun missing = RunCli("jvlink --feed " + home.path() + "nowhere --key K");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find(home.path() + "nowhere/\nフォルダが存在しない。"), std::string::npos) << missing.out;
  home.WriteFile("afile", "x");
  EXPECT_NE(RunCli("jvlink --feed " + home.path() + "afile").out.find("フォルダではない。"), std::string::npos);
  WriteFeed(home);
  TRun relative = RunCli("jvlink --feed ./JVFEED --key K");
  EXPECT_EQ(relative.status, 1) << "relative to the folder the command runs in";
  fs::path here = fs::current_path();
  fs::current_path(home.path());
  relative = RunCli("jvlink --feed ./JVFEED --key K");
  fs::current_path(here);
  EXPECT_EQ(relative.status, 0) << relative.out;
  EXPECT_NE(relative.out.find("feed:        " + home.path() + "JVFEED/\n"), std::string::npos) << relative.out;

  // A damaged record file: reported, and the import ends with status 1.
  home.WriteFile("DATA/RA/20250501.DAT", std::string(1271, ' '));
  TRun damaged = RunCli("import --mode 11");
  EXPECT_EQ(damaged.status, 1) << damaged.out;
  EXPECT_NE(damaged.out.find("ファイルサイズに異常有り（1271）"), std::string::npos) << damaged.out;

  // The feed folder gone: an error naming it, not "no data".
  fs::rename(home.path() + "JVFEED", home.path() + "JVFEED.old");
  TRun gone = RunCli("import --mode 20");
  fs::remove(home.path() + "DATA/RA/20250501.DAT");
  gone = RunCli("import --mode 11");
  EXPECT_EQ(gone.status, 1) << gone.out;
  EXPECT_NE(gone.out.find("error: " + home.path() + "JVFEED/\nフォルダが存在しない。"), std::string::npos) << gone.out;
  EXPECT_EQ(gone.out.find("更新データ無し"), std::string::npos) << gone.out;
  // A quick-news fetch says so once, not once per key and data kind.
  TRun news = RunCli("quicknews 2025050105010101 2025050105010102");
  EXPECT_EQ(news.status, 1) << news.out;
  const std::string said = home.path() + "JVFEED/\nフォルダが存在しない。";
  const std::size_t first = news.out.find(said);
  EXPECT_NE(first, std::string::npos) << news.out;
  EXPECT_EQ(news.out.find(said, first + 1), std::string::npos) << news.out;
}

TEST(ImportCommand, JobsOfTheDataFolderRunOneAtATime) {
  TTempHome home;
  WriteFeed(home);
  ASSERT_EQ(RunCli("jvlink --feed " + home.path() + "JVFEED --key K").status, 0);
  ASSERT_EQ(RunCli("import --mode 11").status, 0);
  const std::string index = home.ReadFile("DATA/RA/2025.IDX");
  {
    TDataFolderLock window;  // the desktop program's import, still running
    ASSERT_TRUE(window.Acquire(Utf8ToSjis("更新")));
    const std::string named = "更新が実行中です（プロセス " + std::to_string(getpid()) + "）。";
    for (const char* job : {"import --mode 11", "maintenance", "batch --from 20250101 --to 20250131",
                            "kol " "nothing.lzh"}) {
      TRun refused = RunCli(job);
      EXPECT_EQ(refused.status, 1) << job << "\n" << refused.out;
      EXPECT_NE(refused.out.find(named), std::string::npos) << job << "\n" << refused.out;
    }
    EXPECT_EQ(home.ReadFile("DATA/RA/2025.IDX"), index);
  }
  TRun maintenance = RunCli("maintenance");
  EXPECT_EQ(maintenance.status, 0) << maintenance.out;
}
