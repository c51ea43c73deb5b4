// The batch run on a sample database in a program folder named in
// Japanese: days, progress, the group files in their folders, the analysis
// file started afresh, the Select filter, a stop, output folders that
// cannot be written, and the window caption.
#include "batch/batch_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/process_objects.h"
#include "app/output_folders.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "database/race.h"
#include "support/recording_front_end.h"
#include "support/sample_database.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Copies the sample database into a program folder named in Japanese, creates the process objects
// that TearDown destroys, writes the default output folders and loads the meeting days; at least
// three are needed since tests use days from size minus 2.
class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleDatabase(home_.path());
    CreateProcessObjects();
    DefaultOutputFolders();
    days_ = TBatchRun::MeetingDays();
    ASSERT_GE(days_.size(), 3u);
  }
  void TearDown() override { DestroyProcessObjects(); }
  // Names in the TEXT folder, sorted; empty when the folder does not exist.
  std::vector<std::string> TextFiles() const {
    std::vector<std::string> names;
    if (!fs::exists(home_.path() + "TEXT")) return names;
    for (const auto& entry : fs::directory_iterator(home_.path() + "TEXT")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The day's date number as decimal text, as used in the output file names.
  static std::string DateOf(const TKeyInfo& day) { return std::to_string(day.DateNumber()); }

  TTempHome home_{"ミズナラ"};
  TRecordingFrontEnd front_;
  std::vector<TKeyInfo> days_;
};

TEST_F(BatchRun, ARangeOfDaysWritesEveryFileAndStartsTheAnalysisFileAfresh) {
  home_.WriteFile("ANA.CSV", "old\r\n");
  const int last = static_cast<int>(days_.size()) - 2;  // the last settled day before the race cards
  TRecordingRunView view;
  TBatchOutputs all;
  all.detail = all.sniper = all.wars = all.overs = all.target = true;
  // Day indexes from and to are both included: last - 1 to last runs two days.
  const TBatchOutcome outcome = TBatchRun(view, 1).RunDays(days_, last - 1, last, all);
  EXPECT_EQ(outcome.days, 2);
  EXPECT_GT(outcome.scored, 2);
  EXPECT_FALSE(outcome.stopped);
  // Bar 0 ends at 72 of 72, 36 steps for each of the two days.
  EXPECT_EQ(view.progress[0], std::make_pair(72, 72)) << "36 a day";
  // The second status line names the output folders joined by "、": TEXT/ for the day files, then
  // the program folder, where ANA.CSV is.
  EXPECT_EQ(SjisToUtf8(view.status[1]), "完了（出力先：" + home_.path() + "TEXT/、" + home_.path() + "）");
  EXPECT_EQ(SjisToUtf8(view.status[0]).rfind("経過時間：", 0), 0u);

  const std::string first = DateOf(days_[static_cast<std::size_t>(last - 1)]);
  const std::string second = DateOf(days_[static_cast<std::size_t>(last)]);
  const std::vector<std::string> files = TextFiles();
  // Only the presence of these names is checked, not the full listing.
  for (const std::string& name : {"D" + first + ".TXT", "D" + second + ".TXT", "W" + first + ".TXT",
                                  "O" + second + ".TXT", "TE" + first + ".CSV", std::string("FRC.DAT")}) {
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
  }
  // The previous analysis file is kept as ANA.BAK before a new one is started.
  EXPECT_EQ(home_.ReadFile("ANA.BAK"), "old\r\n");
  const std::string analysis = home_.ReadFile("ANA.CSV");
  EXPECT_NE(analysis.find(first.substr(0, 8) + ","), std::string::npos) << "the first day's results";
  EXPECT_NE(analysis.find(second + ","), std::string::npos) << "appended by the second day";
}

TEST_F(BatchRun, SelectLeavesOutRacesWithADebutant) {
  // The first days of the sample's first year are full of debutants.
  TBatchOutputs none;
  TRecordingRunView all, selected;
  // Day 0 alone, with no output files, compares race and score counts only.
  const TBatchOutcome every = TBatchRun(all, 1).RunDays(days_, 0, 0, none);
  WriteInteger("Batch1", ini::kSelect, 1);
  const TBatchOutcome some = TBatchRun(selected, 1).RunDays(days_, 0, 0, none);
  // Without Select every race is scored; with Select set in Batch1 the same races are counted but
  // fewer are scored.
  EXPECT_EQ(every.scored, every.races);
  EXPECT_EQ(some.races, every.races);
  EXPECT_LT(some.scored, every.scored);
}

TEST_F(BatchRun, AStopWritesTheDetailsDoneButNoGroupFiles) {
  const int last = static_cast<int>(days_.size()) - 2;
  TRecordingRunView view;
  // The run is cancelled at the third progress call of the day.
  view.cancelAfterProgressCalls = 3;  // after the second race of the day
  TBatchOutputs outputs;
  outputs.detail = outputs.wars = true;
  const TBatchOutcome outcome = TBatchRun(view, 1).RunDays(days_, last, last, outputs);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.scored, 2);
  const std::string date = DateOf(days_[static_cast<std::size_t>(last)]);
  // Only the detail file of the day is written; the W file, written at the end of the run, is not.
  EXPECT_EQ(TextFiles(), std::vector<std::string>{"D" + date + ".TXT"});
  EXPECT_TRUE(home_.ReadFile("ANA.CSV").empty());
}

TEST_F(BatchRun, AKilledRunLeavesTheLastWholeFilesBehind) {
  const int last = static_cast<int>(days_.size()) - 2;
  home_.WriteFile("ANA.CSV", "whole\r\n");  // of the last run that ended
  TBatchOutputs outputs;
  outputs.sniper = true;
  // Killed on the second day, after the first day's files were written.
  struct TKilling : TRecordingRunView {
    void SetProgress(int bar, int position, int maximum) override {
      if (bar == 0 && position > 36) _exit(0);
      TRecordingRunView::SetProgress(bar, position, maximum);
    }
  };
  // The run is killed in a child process so the _exit does not end the test; exit code 1 would
  // mean the run finished instead.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TKilling killing;
    TBatchRun(killing, 1).RunDays(days_, last - 1, last, outputs);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string partial = home_.ReadFile("ANA.CSV");
  ASSERT_FALSE(partial.empty());
  // A line of FRC.DAT cut off by a kill inside its write.
  const std::string frc = home_.ReadFile("TEXT/FRC.DAT");
  ASSERT_FALSE(frc.empty());
  // Appends half a line, as a kill inside a write would leave.
  home_.WriteFile("TEXT/FRC.DAT", frc + "half a li");

  TRecordingRunView view;
  TBatchRun(view, 1).RunDays(days_, last, last, outputs);
  // The next run backs up the analysis file of the last run that ended, not the partial one from
  // the killed run.
  EXPECT_EQ(home_.ReadFile("ANA.BAK"), "whole\r\n") << "not the file of the killed run";
  const std::string again = home_.ReadFile("TEXT/FRC.DAT");
  // The cut line is dropped, the whole lines stay at the start, and new lines follow.
  EXPECT_EQ(again.find("half"), std::string::npos);
  EXPECT_EQ(again.rfind(frc, 0), 0u) << "the whole lines stay";
  EXPECT_GT(again.size(), frc.size());
  // This run ended: the next one keeps its file.
  TBatchRun(view, 1).RunDays(days_, last, last, TBatchOutputs{});
  EXPECT_EQ(home_.ReadFile("ANA.BAK"), home_.ReadFile("ANA.CSV"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(home_.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(std::count(left.begin(), left.end(), "ANA.RUN"), 0);
}

TEST_F(BatchRun, FilesGoToJapaneseOutputFoldersAndNowhereElse) {
  const int last = static_cast<int>(days_.size()) - 2;
  WriteString(ini::kOutPut, ini::kYosoPath, Utf8ToSjis(home_.path() + "予想/詳細/"));
  // A relative folder is taken inside the program folder, not the current directory.
  WriteString(ini::kOutPut, ini::kWarsPath, Utf8ToSjis("ＷＡＲＳ/"));  // relative: in the program folder
  // An empty folder setting falls back to TEXT/, so only the O file lands there.
  WriteString(ini::kOutPut, ini::kOversPath, "");                    // empty: the first-run default
  TBatchOutputs outputs;
  outputs.detail = outputs.wars = outputs.overs = true;
  TRecordingRunView view;
  const TBatchOutcome outcome = TBatchRun(view, 1).RunDays(days_, last, last, outputs);
  EXPECT_FALSE(outcome.failed);
  EXPECT_TRUE(front_.messages.empty());
  const std::string date = DateOf(days_[static_cast<std::size_t>(last)]);
  EXPECT_TRUE(fs::exists(home_.path() + "予想/詳細/D" + date + ".TXT"));
  EXPECT_TRUE(fs::exists(home_.path() + "ＷＡＲＳ/W" + date + ".TXT"));
  EXPECT_EQ(TextFiles(), std::vector<std::string>{"O" + date + ".TXT"});
  EXPECT_EQ(SjisToUtf8(view.status[1]), "完了（出力先：" + home_.path() + "予想/詳細/、" + home_.path() + "ＷＡＲＳ/、" +
                                            home_.path() + "TEXT/、" + home_.path() + "）");
}

TEST_F(BatchRun, AnOutputFolderThatCannotBeMadeStopsTheRunWithOneMessage) {
  // A regular file named "file" blocks making the folder below it.
  home_.WriteFile("file", "in the way");
  WriteString(ini::kOutPut, ini::kWarsPath, Utf8ToSjis(home_.path() + "file/ＷＡＲＳ/"));
  home_.WriteFile("ANA.CSV", "kept\r\n");
  TBatchOutputs outputs;
  outputs.detail = outputs.wars = true;
  TRecordingRunView view;
  // The folders are checked before any race: no races, one message, nothing written, and ANA.CSV
  // left as it was.
  const TBatchOutcome outcome = TBatchRun(view, 1).RunDays(days_, 0, 1, outputs);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.races, 0);
  ASSERT_EQ(front_.Errors().size(), 1u);
  EXPECT_EQ(SjisToUtf8(front_.Errors()[0]),
            home_.path() + "file/ＷＡＲＳ/\n出力フォルダを作れません。フォルダではないファイルがある。");
  EXPECT_TRUE(TextFiles().empty()) << "nothing written";
  EXPECT_EQ(home_.ReadFile("ANA.CSV"), "kept\r\n");
}

TEST_F(BatchRun, FilesThatCannotBeWrittenAreReportedOncePerRun) {
  // Folders where the detailed texts of both days would go.
  const int last = static_cast<int>(days_.size()) - 2;
  // Folders named like the two detail files make both of those writes fail.
  for (int d : {last - 1, last}) fs::create_directories(home_.path() + "TEXT/D" + DateOf(days_[d]) + ".TXT");
  TBatchOutputs outputs;
  outputs.detail = outputs.overs = true;
  TRecordingRunView view;
  const TBatchOutcome outcome = TBatchRun(view, 1).RunDays(days_, last - 1, last, outputs);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.days, 2);
  // Only one report per run, naming the first file that failed.
  ASSERT_EQ(front_.Errors().size(), 1u);
  EXPECT_EQ(SjisToUtf8(front_.Errors()[0]).rfind(home_.path() + "TEXT/D" + DateOf(days_[last - 1]) + ".TXT\n", 0), 0u);
  // Files that can be written are still written.
  EXPECT_TRUE(fs::exists(home_.path() + "TEXT/O" + DateOf(days_[last]) + ".TXT")) << "the other files are written";
  EXPECT_EQ(SjisToUtf8(view.status[1]), "出力できないファイルがありました");
}

TEST_F(BatchRun, WithoutAWritableSettingsFileTheFilesStillGoToTheProgramFolder) {
  fs::remove(home_.path() + "Umayado.ini");
  // A folder where the settings file should be; CloseSettings and DefaultOutputFolders then run
  // without a readable file.
  fs::create_directories(home_.path() + "Umayado.ini");  // no file can be read or written there
  CloseSettings();
  DefaultOutputFolders();
  const fs::path here = fs::current_path();
  fs::create_directories(home_.path() + "elsewhere");
  // The current directory is moved so that any output resolved against it would show up in
  // "elsewhere".
  fs::current_path(home_.path() + "elsewhere");
  TBatchOutputs outputs;
  outputs.detail = outputs.sniper = true;
  TRecordingRunView view;
  const int last = static_cast<int>(days_.size()) - 2;
  const TBatchOutcome outcome = TBatchRun(view, 1).RunDays(days_, last, last, outputs);
  fs::current_path(here);
  EXPECT_FALSE(outcome.failed);
  // Nothing went to the current directory; the defaults still point into the program folder.
  EXPECT_TRUE(fs::is_empty(home_.path() + "elsewhere"));
  EXPECT_EQ(TextFiles(), (std::vector<std::string>{"D" + DateOf(days_[last]) + ".TXT", "FRC.DAT"}));
}

TEST(BatchCaption, OneDateOrARange) {
  // Equal dates give one date; a range joins both with "～".
  EXPECT_EQ(SjisToUtf8(BatchCaption("2025/12/27", "2025/12/27")), "一括予想（2025/12/27）");
  EXPECT_EQ(SjisToUtf8(BatchCaption("2025/12/20", "2025/12/27")), "一括予想（2025/12/20～2025/12/27）");
  // A date number in YYYYMMDD form is written with slashes.
  EXPECT_EQ(BatchDateText(20251227), "2025/12/27");
}

}  // namespace
