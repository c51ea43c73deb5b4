/*
 * Runs the batch prediction: reads and writes the output check boxes of "Batch<variant>", builds
 * caption, date and status texts, and drives TBatchRun. RunDays and RunRaces each take the
 * data-folder lock and check every output folder before anything is written. They then hand races
 * to ProcessGroup, which scores each race and writes the group files after its loop. Output
 * problems are tracked by the output-file module between BeginOutputProblems in PrepareOutputs and
 * OutputProblemsSeen at the end of a run. Only RunDays restarts and ends ANA.CSV.
 */
#include "batch/batch_run.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "analysis/score_race.h"
#include "app/data_folder_lock.h"
#include "app/file_io.h"
#include "app/file_system.h"
#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "batch/output_file.h"
#include "batch/prediction_writers.h"
#include "database/horse_reader.h"
#include "database/key_listing.h"
#include "database/race.h"
#include "database/race_reader.h"

namespace {

std::string Section(int variant) { return "Batch" + std::to_string(variant); }

// Starts the analysis file afresh, keeping the last one as ANA.BAK. While a
// run writes it, "ANA.RUN" says so: the file of a run that was killed is
// not a whole one, and the backup then keeps the last whole file.
void RestartAnalysisFile() {
  const std::string path = ProgramFolder() + "ANA.CSV";
  const std::string running = ProgramFolder() + "ANA.RUN";
  std::string data;
  // ANA.RUN still being present means the last run never finished, so its ANA.CSV is partial, and
  // ANA.BAK keeps the previous whole file.
  if (!fsys::Exists(running) && ReadWholeFile(path, data)) {
    WriteFileAtomically(ProgramFolder() + "ANA.BAK", data);
  }
  // The marker is written before ANA.CSV is removed, so a kill at any later point still leaves it
  // behind.
  WriteFileAtomically(running, "");
  // WriteAnalysisCsv appends, so without this removal a run would add its rows to those of the
  // previous run.
  fsys::Unlink(path);
}

// The analysis file of this run is whole.
void EndAnalysisFile() {
  // Called after the day loop; a process that dies before this point leaves the marker in place.
  fsys::Unlink(ProgramFolder() + "ANA.RUN");
}

}  // namespace

TBatchOutputs ReadBatchOutputs(int variant) {
  const std::string section = Section(variant);
  TBatchOutputs o;
  // Only the value 1 counts as ticked, so a missing key or any other value gives false. targetCsv
  // is not stored in this section.
  o.detail = ReadInteger(section, ini::kD, 0) == 1;
  o.sniper = ReadInteger(section, ini::kS, 0) == 1;
  o.wars = ReadInteger(section, ini::kW, 0) == 1;
  o.overs = ReadInteger(section, ini::kO, 0) == 1;
  o.target = ReadInteger(section, ini::kT, 0) == 1;
  return o;
}

void WriteBatchOutputs(int variant, const TBatchOutputs& o) {
  const std::string section = Section(variant);
  WriteInteger(section, ini::kD, o.detail ? 1 : 0);
  WriteInteger(section, ini::kS, o.sniper ? 1 : 0);
  WriteInteger(section, ini::kW, o.wars ? 1 : 0);
  WriteInteger(section, ini::kO, o.overs ? 1 : 0);
  WriteInteger(section, ini::kT, o.target ? 1 : 0);
}

std::string BatchDateText(int dateNumber) {
  char text[16];
  // dateNumber holds YYYYMMDD: dividing by 10000 gives the year, /100 % 100 the month, and % 100
  // the day.
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", dateNumber / 10000 % 10000, dateNumber / 100 % 100,
                dateNumber % 100);
  return text;
}

bool BatchTakesRace(const TResult& race) {
  const int kind = race.DataKind();
  return kind >= 2 && kind <= 7 && race.Venue >= 1 && race.Venue <= 10;
}

std::string BatchCaption(const std::string& first, const std::string& last) {
  if (first == last) return SJ("一括予想（") + first + SJ("）");
  return SJ("一括予想（") + first + SJ("～") + last + SJ("）");
}

std::vector<std::string> BatchOutputFolders(const TBatchOutputs& o, int variant) {
  std::vector<std::string> folders;
  auto add = [&folders](bool chosen, const std::string& folder) {
    // Folders are compared as strings, so two keys that resolve to the same text give one entry.
    if (chosen && std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  };
  add(o.detail, OutputFolder(ini::kYosoPath));
  add(o.sniper, OutputFolder(ini::kSniperPath));
  add(o.wars, OutputFolder(ini::kWarsPath));
  add(o.overs, OutputFolder(ini::kOversPath));
  add(o.target, OutputFolder(ini::kTfExtPath));
  add(o.targetCsv, OutputFolder(ini::kTfCsvPath));
  // Variant 1 also writes ANA.CSV into the program folder, so that folder is checked as well.
  add(variant == 1, ProgramFolder());
  return folders;
}

std::string BatchDoneText(const TBatchOutputs& outputs, int variant) {
  const std::vector<std::string> folders = BatchOutputFolders(outputs, variant);
  if (folders.empty()) return SJ("完了");
  std::string text = SJ("完了（出力先：");
  for (std::size_t i = 0; i < folders.size(); ++i) text += (i > 0 ? SJ("、") : std::string()) + folders[i];
  return text + SJ("）");
}

bool TBatchRun::PrepareOutputs(const TBatchOutputs& outputs) {
  BeginOutputProblems();
  // Checked before any folder is made, so a missing file name stops the run with nothing created.
  if (outputs.targetCsv && ReadString(ini::kOutPut, ini::kTfCsvName, "").empty()) {
    FrontEnd().ShowError(SJ("TARGET仕様CSVのファイル名（OutPut/TF_CSV_NAME）が設定されていません。"));
    return false;
  }
  // Each folder is created and probed, and the first failure stops the run; only that problem is
  // shown.
  for (const std::string& folder : BatchOutputFolders(outputs, variant_)) {
    if (!PrepareOutputFolder(folder)) return false;
  }
  return true;
}

std::vector<TKeyInfo> TBatchRun::MeetingDays() { return ListKeys(25, kJraRaces); }

TBatchRun::TBatchRun(TRunView& view, int variant) : view_(view), variant_(variant) {}

std::string ElapsedText(long long seconds) {
  char text[40];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return SJ("経過時間：") + text;
}

void TBatchRun::ShowElapsed() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count();
  view_.SetStatus(0, ElapsedText(static_cast<long long>(seconds)));
}

TBatchOutcome TBatchRun::RunDays(const std::vector<TKeyInfo>& days, int first, int last, const TBatchOutputs& outputs) {
  TBatchOutcome outcome;
  TDataFolderLock lock;  // one job at a time in the data folder
  // A lock that cannot be taken counts as stopped, not as failed, and outputs are left untouched.
  if (!lock.Acquire(SJ("一括予想"))) {
    outcome.stopped = true;
    return outcome;
  }
  // Clamps to valid day indexes; for example, first -3 and last 99 with 10 days become 0 and 9.
  // With no days, last becomes -1 and the loop is skipped, but ANA.CSV is still restarted.
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(days.size()) - 1);
  if (!PrepareOutputs(outputs)) {
    outcome.failed = true;
    view_.SetStatus(1, SJ("出力できません"));
    return outcome;
  }
  RestartAnalysisFile();
  start_ = std::chrono::steady_clock::now();
  view_.SetStatus(1, "");
  if (first <= last) {
    // The budget is 36 per day, so 3 days give 108. Within a day the bar moves one step per race
    // that is not skipped, then snaps to the day's full budget.
    maximum_ = (last - first + 1) * kRacesPerDay;
    progress_ = 0;
    view_.SetProgress(0, 0, maximum_);
    for (int d = first; d <= last; ++d) {
      const TKeyInfo& day = days[static_cast<std::size_t>(d)];
      ShowElapsed();
      view_.SetStatus(1, day.Label(true) + SJ("の処理中"));
      std::vector<TRace> races = RacesOfKey(day);
      ++outcome.days;
      // ProcessGroup returns false only on cancellation, which ends the remaining days.
      if (!ProcessGroup(races, outputs, outcome)) break;
      progress_ = (d - first + 1) * kRacesPerDay;
      view_.SetProgress(0, progress_, maximum_);
    }
  }
  EndAnalysisFile();
  ShowElapsed();
  outcome.failed = OutputProblemsSeen();
  view_.SetStatus(1, outcome.failed ? SJ("出力できないファイルがありました") : BatchDoneText(outputs, variant_));
  return outcome;
}

TBatchOutcome TBatchRun::RunRaces(std::vector<TRace> races, const TBatchOutputs& outputs) {
  TBatchOutcome outcome;
  TDataFolderLock lock;  // one job at a time in the data folder
  if (!lock.Acquire(SJ("一括予想"))) {
    outcome.stopped = true;
    return outcome;
  }
  if (!PrepareOutputs(outputs)) {
    outcome.failed = true;
    view_.SetStatus(1, SJ("出力できません"));
    return outcome;
  }
  start_ = std::chrono::steady_clock::now();
  view_.SetStatus(1, "");
  // The budget is the race count; races skipped by "Select" leave the bar short of it.
  maximum_ = static_cast<int>(races.size());
  progress_ = 0;
  view_.SetProgress(0, 0, maximum_);
  ProcessGroup(races, outputs, outcome);
  ShowElapsed();
  outcome.failed = OutputProblemsSeen();
  view_.SetStatus(1, outcome.failed ? SJ("出力できないファイルがありました") : BatchDoneText(outputs, variant_));
  return outcome;
}

bool TBatchRun::ProcessGroup(std::vector<TRace>& races, const TBatchOutputs& outputs, TBatchOutcome& outcome) {
  // Read when each group starts, so every day of a range run uses the current setting.
  const int select = ReadInteger(Section(variant_), ini::kSelect, 0);
  bool firstWritten = false;
  std::vector<TRace> scored;
  for (TRace& race : races) {
    if (view_.Cancelled()) {
      outcome.stopped = true;
      return false;
    }
    ++outcome.races;
    race.SetHorses(RunnersAsHorses(race, true));
    // "Select" 1 and 2 leave out races with a horse that has never run.
    if ((select == 1 || select == 2) && race.HasDebutant()) continue;
    ScoreRace(race);
    ++outcome.scored;
    if (outputs.detail) {
      // The second argument is true only for the first race written in this group.
      WriteDetailText(race, !firstWritten);
      firstWritten = true;
    }
    scored.push_back(std::move(race));  // the group's races are not used after
    // Lets the front end handle pending events, such as a cancel request, before the cancel check
    // below.
    FrontEnd().ProcessPending();
    if (view_.Cancelled()) {
      outcome.stopped = true;
      return false;
    }
    view_.SetProgress(0, ++progress_, maximum_);
    // The elapsed time is refreshed every 12 races, and also at the start of each day.
    if (progress_ % 12 == 0) ShowElapsed();
  }
  // Group files are not written when nothing was scored, or when the first scored race has data
  // kind 1 or lower.
  if (scored.empty() || scored.front().DataKind() <= 1) return true;
  // Sorted by TRaceID; the stable sort keeps equal IDs in the order they were given.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const TRace& a, const TRace& b) { return static_cast<const TRaceID&>(a) < b; });
  if (outputs.sniper) WriteSniperCsv(scored);
  if (outputs.wars) WriteWarsText(scored);
  if (outputs.overs) WriteOversText(scored);
  if (outputs.target) WriteTargetIndex(scored);
  // The amount always comes from "Batch2", whatever the variant.
  if (outputs.targetCsv) WriteTargetCsv(scored, ReadInteger("Batch2", ini::kMaxMoneyB, 0));
  if (variant_ == 1) WriteAnalysisCsv(scored);
  return true;
}
