// A full setup killed at chosen points and run again ends with the database
// of an uninterrupted run: every record, every index, the stale news gone,
// nothing left over. The run is killed in a child process at its N-th
// status line (between records while reading, between files while
// rebuilding), for every N of the run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "analysis/process_objects.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "import/import_run.h"
#include "import/jvlink_settings.h"
#include "import/local_jvlink.h"
#include "sample/sample_master_records.h"
#include "sample/sample_race_records.h"
#include "support/recording_front_end.h"
#include "support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// Ends the process at its `killAt`-th status line; counts them.
struct TKillingView : TRecordingRunView {
  int killAt = 0;
  int lines = 0;
  void SetStatus(int line, const std::string& text) override {
    if (++lines == killAt) _exit(0);
    TRecordingRunView::SetStatus(line, text);
  }
};

class ImportKill : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateProcessObjects();
    WriteJVLinkSetting(jvlink_ini::kServiceKey, "TESTKEY1");
    for (int i = 0; i < 3; ++i) {
      sample::THorse h;
      h.id = 2021100001 + i;
      h.birthDate = 20210301;
      h.name = Utf8ToSjis("テストホース");
      world_.horses.push_back(h);
    }
    sample::TRace first = Race(1), second = Race(2);
    // Special registrations of the day, made stale by its final results.
    home_.WriteFile("JVFEED/TOKU/20250103120000.jvd", sample::TkRecord(world_, first, {0, 1, 2}, '1', 20250103));
    // Two files of one timestamp.
    home_.WriteFile("JVFEED/RACE/20250106120000.jvd", Records(first));
    home_.WriteFile("JVFEED/DIFF/20250106120000.jvd", Records(second));
    // Horses and foals of a new birth year.
    std::string um, sk;
    for (const sample::THorse& h : world_.horses) {
      um += sample::UmRecord(world_, h, {}, '1', 20250107);
      sk += sample::SkRecord(world_, h, '1', 20250107);
    }
    home_.WriteFile("JVFEED/BLOD/20250107120000.jvd", um + sk);
  }
  void TearDown() override { DestroyProcessObjects(); }

  sample::TRace Race(int raceNo) {
    sample::TRace race;
    race.date = 20250105;
    race.venue = 5;
    race.venueCode = "05";
    race.meeting = 1;
    race.meetingDay = 1;
    race.raceNo = raceNo;
    char key[20];
    std::snprintf(key, sizeof key, "202501050501%02d%02d", 1, raceNo);
    race.key = key;
    race.dataKind = 7;
    race.settled = true;
    race.distance = 1600;
    race.track = 11;
    race.registered = 3;
    for (int i = 0; i < 3; ++i) {
      sample::TRunner r;
      r.horse = i;
      r.horseNo = r.frame = r.position = r.arrival = i + 1;
      race.runners.push_back(r);
    }
    return race;
  }
  std::string Records(const sample::TRace& race) {
    std::string bytes = sample::RaRecord(race, '7', 20250106);
    for (const sample::TRunner& r : race.runners) bytes += sample::SeRecord(world_, race, r, '7', 20250106);
    return bytes;
  }

  // Every file of the data folder with its bytes.
  std::map<std::string, std::string> Database() {
    std::map<std::string, std::string> files;
    const fs::path data = home_.path() + "DATA";
    if (!fs::exists(data)) return files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(data)) {
      if (e.is_regular_file()) files[fs::relative(e.path(), data).string()] = home_.ReadFile("DATA/" + fs::relative(e.path(), data).string());
    }
    return files;
  }
  void Forget() {
    CloseSettings();
    fs::remove_all(home_.path() + "DATA");
    fs::remove_all(home_.path() + "JVCACHE");
    fs::remove(home_.path() + "Umayado.ini");
  }
  void FullSetup(TRunView& view) {
    TLocalJVLink jvlink;
    TImportRun run(jvlink, view, 11);
    run.Run();
  }

  TTempHome home_;
  TRecordingFrontEnd front_;
  sample::TWorld world_;
};

// The first file that differs, or "".
std::string Difference(const std::map<std::string, std::string>& got,
                       const std::map<std::string, std::string>& want) {
  for (const auto& [name, bytes] : want) {
    auto found = got.find(name);
    if (found == got.end()) return "missing " + name;
    if (found->second != bytes) return "differs " + name;
  }
  for (const auto& [name, bytes] : got) {
    if (!want.count(name)) return "left over " + name;
  }
  return "";
}

}  // namespace

TEST_F(ImportKill, AFullSetupKilledAnywhereAndRunAgainEqualsAnUninterruptedOne) {
  TKillingView counting;
  FullSetup(counting);
  ASSERT_TRUE(front_.Errors().empty());
  const std::map<std::string, std::string> clean = Database();
  ASSERT_TRUE(clean.count("TK/20250105.DAT") == 0) << "final results make the registrations stale";
  ASSERT_TRUE(clean.count("SK/2021.IDX") && clean.count("UM/2021.IDX") && clean.count("SE/2021.IDX"));
  const std::string last = ReadString(ini::kJvLink, ini::kLastFileTimeStamp, "");
  ASSERT_GT(counting.lines, 10);

  for (int killAt = 1; killAt <= counting.lines; ++killAt) {
    Forget();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TKillingView killing;
      killing.killAt = killAt;
      FullSetup(killing);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    CloseSettings();
    front_.messages.clear();
    TRecordingRunView again;
    FullSetup(again);
    EXPECT_TRUE(front_.Errors().empty()) << "killed at line " << killAt;
    EXPECT_EQ(Difference(Database(), clean), "") << "killed at line " << killAt << " of " << counting.lines;
    EXPECT_EQ(ReadString(ini::kJvLink, ini::kLastFileTimeStamp, ""), last);
  }
}
