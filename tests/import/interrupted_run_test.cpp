// What a stopped run leaves is put right: cut staging files, staging names
// of record files already in place, and leftover temporaries.
#include "import/interrupted_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/sjis.h"
#include "database/jv_records.h"
#include "support/recording_front_end.h"
#include "import/staging.h"
#include "support/temp_home.h"

namespace {

namespace fs = std::filesystem;

std::size_t Size(const std::string& path) { return static_cast<std::size_t>(fs::file_size(path)); }

}  // namespace

TEST(InterruptedRun, StagingFilesCutInsideARecordGoBackToTheirLastWholeRecord) {
  TTempHome home;
  TRecordingFrontEnd front;
  const std::size_t ra = jv::ra::kLength;
  struct TCase {
    const char* file;
    std::size_t size;
    std::size_t kept;
  } cases[] = {
      {"DATA/RA/20250501.DAT~", 2 * ra + 100, 2 * ra},
      {"DATA/RA/20250601.DAT~", 2 * ra, 2 * ra},  // whole: left alone
      {"DATA/RA/20250701.DAT~", 37, 0},
      {"DATA/KS.DAT~", static_cast<std::size_t>(jv::ks::kLength) + 1, static_cast<std::size_t>(jv::ks::kLength)},
      {"DATA/RA/2025.IDX~", 3 * 16 + 5, 3 * 16},
      {"DATA/SE/2021.IDX~", 26 + 25, 26},
      {"DATA/UM/2021.IDX~", 0, 0},  // a mark
      {"DATA/RA/20250501.DAT", ra + 1, ra + 1},  // a record file is the reader's to report
  };
  for (const TCase& c : cases) home.WriteFile(c.file, std::string(c.size, 'x'));
  EXPECT_EQ(TrimCutStagingFiles(), 5);
  for (const TCase& c : cases) EXPECT_EQ(Size(home.path() + c.file), c.kept) << c.file;
  ASSERT_EQ(front.messages.size(), 5u);
  EXPECT_TRUE(front.Errors().empty());
  const std::string first = SjisToUtf8(front.messages[0].text);
  EXPECT_EQ(first, home.path() + "DATA/RA/20250501.DAT~\n末尾の切れたレコードを切り詰めました（2644 → 2544）");
  EXPECT_EQ(TrimCutStagingFiles(), 0) << "once is enough";
}

TEST(InterruptedRun, TemporariesOfProcessesGoneAreRemoved) {
  TTempHome home;
  // A process id that is surely gone: a child that has ended.
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), alive = std::to_string(getpid());
  home.WriteFile("DATA/RA/20250501.DAT.tmp" + dead, "half");
  home.WriteFile("DATA/BASETIME.DAT.tmp" + dead, "half");
  home.WriteFile("DATA/KOL/20250105.DAT.tmp" + dead, "half");
  home.WriteFile("DATA/RA/20250601.DAT.tmp" + alive, "being written");
  home.WriteFile("DATA/RA/20250501.DAT", "kept");
  home.WriteFile("DATA/RA/notes.tmpx", "kept");
  EXPECT_EQ(RemoveLeftoverTemporaries(home.path() + "DATA"), 3);
  EXPECT_FALSE(fs::exists(home.path() + "DATA/RA/20250501.DAT.tmp" + dead));
  EXPECT_FALSE(fs::exists(home.path() + "DATA/KOL/20250105.DAT.tmp" + dead));
  EXPECT_TRUE(fs::exists(home.path() + "DATA/RA/20250601.DAT.tmp" + alive));
  EXPECT_TRUE(fs::exists(home.path() + "DATA/RA/20250501.DAT"));
  EXPECT_TRUE(fs::exists(home.path() + "DATA/RA/notes.tmpx"));
}

TEST(InterruptedRun, AStagingNameOfARecordFileInPlaceGoesBeforeAnythingIsAppended) {
  // A rebuild stopped after putting a staging file in place as its record
  // file (one file, two names) and before deleting the staging name.
  TTempHome home;
  TRecordingFrontEnd front;
  const std::string o1 = "DATA/O1/20250503.DAT";  // Tokyo, 3rd meeting of 2025
  std::string record(static_cast<std::size_t>(jv::o1::kLength), ' ');
  record.replace(0, 27, "O11202504302025050105030801");
  record.replace(record.size() - 2, 2, "\r\n");
  home.WriteFile(o1, record);
  fs::create_hard_link(home.path() + o1, home.path() + o1 + "~");
  home.WriteFile("DATA/O1/20250603.DAT~", record + "cut");  // a staging file of its own
  home.WriteFile("DATA/O1/20250603.DAT", record);

  TidyAfterInterruptedRun();
  EXPECT_FALSE(fs::exists(home.path() + o1 + "~"));
  EXPECT_EQ(home.ReadFile(o1), record);
  EXPECT_EQ(Size(home.path() + "DATA/O1/20250603.DAT~"), record.size()) << "cut, not deleted";

  // What the next run stages for the same file goes to a staging file of its own.
  std::string next = record;
  next.replace(25, 2, "02");
  {
    TStaging staging;
    ASSERT_TRUE(staging.Append(next));
  }
  EXPECT_EQ(home.ReadFile(o1), record);
  EXPECT_EQ(home.ReadFile(o1 + "~"), next);
  EXPECT_TRUE(front.Errors().empty());
}
