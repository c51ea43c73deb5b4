// mizunara-cli batch: the batch prediction run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/output_folders.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "app/terminal_front_end.h"
#include "batch/batch_run.h"
#include "batch/output_file.h"
#include "cli/command.h"
#include "database/race.h"
#include "database/race_cache.h"
#include "database/race_reader.h"

namespace {

// A date YYYYMMDD that the calendar has (no February 30).
bool ParseDate(const std::string& text, int& date) {
  // Requiring exactly eight digits keeps atoi from meeting a sign or trailing text.
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  date = std::atoi(text.c_str());
  const int year = date / 10000, month = date / 100 % 100, day = date % 100;
  if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
  // February is listed as 29 days and cut to 28 below in a year that is not a leap year. For
  // example, 20240229 passes, while 19000229 fails because 1900 divides by 100 but not by 400.
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

// Lists the files that the enabled outputs write, by the same folder keys the writers use,
// converted to UTF-8 for the terminal. The analysis CSV is listed only for the date-range run
// (variant 1).
void PrintWhereFilesWent(const TBatchOutputs& o, int variant) {
  auto folder = [](const char* key) { return SjisToUtf8(OutputFolder(key)); };
  if (o.detail) std::printf("  detailed text      %sD<date>.TXT\n", folder(ini::kYosoPath).c_str());
  if (o.sniper) std::printf("  SNIPER CSV         %sFRC.DAT\n", folder(ini::kSniperPath).c_str());
  if (o.wars) std::printf("  WARS text          %sW<date>.TXT\n", folder(ini::kWarsPath).c_str());
  if (o.overs) std::printf("  OVERS text         %sO<date>.TXT\n", folder(ini::kOversPath).c_str());
  if (o.target) std::printf("  TARGET index       %sTE<date>.CSV\n", folder(ini::kTfExtPath).c_str());
  if (o.targetCsv) {
    std::printf("  TARGET CSV         %s%s\n", folder(ini::kTfCsvPath).c_str(),
                SjisToUtf8(ReadString(ini::kOutPut, ini::kTfCsvName, "")).c_str());
  }
  if (variant == 1) std::printf("  analysis CSV       %sANA.CSV\n", SjisToUtf8(ProgramFolder()).c_str());
}

// Why a race is not taken into a batch of chosen races.
std::string LeftOutReason(const TRace& race) {
  // The checks run in order: data kind 9, then kind 0, then a venue code above 10. Any other
  // refusal falls through to a message that names the data kind itself.
  const int kind = race.DataKind();
  if (kind == 9) return "cancelled";
  if (kind == 0) return "deleted";
  if (race.Venue > 10) return "not a JRA race";
  char text[48];
  std::snprintf(text, sizeof text, "data kind %d is no race card or result", kind);
  return text;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args) {
  int from = 0, to = 0;
  std::vector<TRaceID> keys;
  TBatchOutputs chosen;
  bool anyFlag = false, races = false;
  // Arguments are read in one pass. After --races, every argument that does not start with '-' is
  // taken as a race key, so keys and output flags can be mixed.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--from" || a == "--to") {
      if (i + 1 >= args.size()) return UsageError("batch: " + a + " needs a date YYYYMMDD");
      int& date = a == "--from" ? from : to;
      if (!ParseDate(args[++i], date)) return UsageError("batch: " + a + " takes a date YYYYMMDD, not \"" + args[i] + "\"");
    } else if (a == "--races") {
      races = true;
    } else if (races && !a.empty() && a[0] != '-') {
      // A key is 16 digits or capital letters; SetRaceKey reads it only after this shape check.
      if (a.size() != 16 || a.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
        return UsageError("batch: not a race key YYYYMMDDJJKKNNRR: \"" + a + "\"");
      }
      TRaceID id;
      id.SetRaceKey(std::string_view(a));
      keys.push_back(id);
    } else if (a == "-D" || a == "-S" || a == "-W" || a == "-O" || a == "-T" || a == "--tc") {
      anyFlag = true;
      (a == "-D" ? chosen.detail : a == "-S" ? chosen.sniper : a == "-W" ? chosen.wars : a == "-O" ? chosen.overs
       : a == "-T" ? chosen.target : chosen.targetCsv) = true;
    } else {
      return UsageError("batch: unexpected \"" + a + "\" (try batch --help)");
    }
  }
  // Exactly one mode is allowed: --races together with a date is refused, and so is neither. A
  // date of 0 means not given, which ParseDate never yields because the year must be at least
  // 1900.
  if (races == (from != 0 || to != 0)) return UsageError("batch takes either --from/--to or --races (try batch --help)");
  if (races && keys.empty()) return UsageError("batch: --races needs race keys YYYYMMDDJJKKNNRR");
  if (!races && (from == 0 || to == 0)) return UsageError("batch needs both --from and --to");
  if (!races && from > to) return UsageError("batch: --from is after --to");

  // Variant 1 is the date-range run and variant 2 the run over chosen races. Any output flag on
  // the command line replaces all the stored outputs for the variant, not just the one it names.
  const int variant = races ? 2 : 1;
  DefaultOutputFolders();
  TBatchOutputs outputs = ReadBatchOutputs(variant);
  if (anyFlag) outputs = chosen;
  // The TARGET CSV is written to the folder setting plus the file name, so both are checked before
  // any race is run.
  if (outputs.targetCsv && (ReadString(ini::kOutPut, ini::kTfCsvPath, "").empty() ||
                            ReadString(ini::kOutPut, ini::kTfCsvName, "").empty())) {
    std::fprintf(stderr,
                 "mizunara-cli batch: the TARGET CSV needs a folder and a file name; set them with\n"
                 "  mizunara-cli settings OutPut TF_CSV_PATH DIR/\n"
                 "  mizunara-cli settings OutPut TF_CSV_NAME NAME.CSV\n");
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  // New errors are counted from here, so the exit status is 1 when any error was shown, even if
  // the run finished.
  const int errorsBefore = TerminalErrorsShown();
  TBatchOutcome outcome;
  {
    TTerminalRunView view(std::chrono::milliseconds(1000));
    TBatchRun run(view, variant);
    if (races) {
      std::vector<TRace> list;
      for (const TRaceID& id : keys) {
        // The race comes from the race cache when one is loaded, else from the database; Year 0
        // marks a race that was not found.
        TRace race(_CacheList != nullptr ? _CacheList->Race(id) : ReadRace(id));
        if (race.Year == 0) {
          std::fprintf(stderr, "mizunara-cli batch: no race %s in the database\n", id.RaceKey().c_str());
          // An unknown key ends the command before any race is run, whereas a race refused by
          // BatchTakesRace is reported and skipped.
          return 1;
        }
        if (!BatchTakesRace(race)) {
          std::fprintf(stderr, "mizunara-cli batch: %s left out (%s)\n", id.RaceKey().c_str(),
                       LeftOutReason(race).c_str());
          continue;
        }
        list.push_back(race);
      }
      if (list.empty()) {
        view.Finish();
        std::fprintf(stderr, "mizunara-cli batch: none of the races can be predicted\n");
        return 1;
      }
      outcome = run.RunRaces(std::move(list), outputs);
    } else {
      const std::vector<TKeyInfo> days = TBatchRun::MeetingDays();
      int first = -1, last = -1;
      // first is the index of the first day dated from or later, and last the index of the last
      // day dated to or earlier. For example, from 20240106 to 20240107 over days 0105, 0106, 0107
      // and 0113 gives first 1 and last 2.
      for (std::size_t d = 0; d < days.size(); ++d) {
        const int date = days[d].DateNumber();
        if (date >= from && first < 0) first = static_cast<int>(d);
        if (date <= to) last = static_cast<int>(d);
      }
      if (days.empty()) {
        view.Finish();
        FrontEnd().ShowError(SJ("出馬表ファイルがありません。"));
        return 1;
      }
      // first < 0 when every day lies before `from`; last < first when no day falls between the
      // two dates, for example when both lie between two meeting days.
      if (first < 0 || last < first) {
        view.Finish();
        std::fprintf(stderr, "mizunara-cli batch: no race-card day between %d and %d\n", from, to);
        return 1;
      }
      outcome = run.RunDays(days, first, last, outputs);
    }
    view.Finish();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (variant == 1) std::printf("%d days, ", outcome.days);
  // The rate is given as 0 when no time was measured, which avoids dividing by zero.
  std::printf("%d races, %d predicted in %.1f s (%.0f races/s)%s\n", outcome.races, outcome.scored, seconds,
              seconds > 0 ? outcome.races / seconds : 0.0, outcome.stopped ? " (stopped)" : "");
  // A failed run lists no files. A stopped run, or one that showed new errors, still lists them
  // but exits 1.
  if (outcome.failed) return 1;
  PrintWhereFilesWent(outputs, variant);
  return outcome.stopped || TerminalErrorsShown() > errorsBefore ? 1 : 0;
}
