// mizunara-cli import and quicknews: the import runs on the local JV-Link.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/sjis.h"
#include "app/terminal_front_end.h"
#include "cli/command.h"
#include "import/import_run.h"
#include "import/local_jvlink.h"

namespace {

// 0 for a run that went through; 1 for one stopped or that reported a
// problem (errors shown since `errorsBefore`).
int Finish(TImportRun& run, TTerminalRunView& view, std::chrono::steady_clock::time_point start, int errorsBefore) {
  // The view is finished before anything is printed, so the summary lines below come after its
  // last status output rather than mixed into it.
  view.Finish();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long long records = 0;
  // The record total adds up the per-record-type counts; for example, counts of 120 and 1500 print
  // as 1620 records, followed by one line for each type.
  for (const auto& [id, count] : run.Converted()) records += count;
  std::printf("%s: %lld records in %.1f s%s\n", SjisToUtf8(run.Caption()).c_str(), records, seconds,
              run.Cancelled() ? " (stopped)" : "");
  for (const auto& [id, count] : run.Converted()) std::printf("  %s %lld\n", id.c_str(), count);
  // Only errors shown after `errorsBefore` was taken make the exit status 1. A stopped run also
  // gives 1, even when it showed no error.
  return run.Cancelled() || TerminalErrorsShown() > errorsBefore ? 1 : 0;
}

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  if (args.size() != 2 || args[0] != "--mode") return UsageError("import takes --mode N (try import --help)");
  char* end = nullptr;
  long mode = std::strtol(args[1].c_str(), &end, 10);
  // The end pointer rejects trailing text: "12x" stops at 'x'. An empty value parses to 0 with
  // `*end` already '\0', so the range test refuses it instead.
  if (*end != '\0' || !((mode >= 11 && mode <= 16) || mode == 20)) {
    return UsageError("import: --mode takes 11 to 16 or 20, not \"" + args[1] + "\"");
  }
  auto start = std::chrono::steady_clock::now();
  // The error count is taken before the JV-Link and the run are built, so errors reported while
  // constructing them also count against the run.
  const int errorsBefore = TerminalErrorsShown();
  TLocalJVLink jvlink;
  TTerminalRunView view;
  TImportRun run(jvlink, view, static_cast<int>(mode));
  run.Run();
  return Finish(run, view, start, errorsBefore);
}

int RunQuickNews(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("quicknews takes one or more race keys (try quicknews --help)");
  std::vector<TRaceID> races;
  for (const std::string& key : args) {
    // A key must be exactly 16 characters, each a digit or an upper-case letter. Lower-case
    // letters are refused, but the date and the other fields are not checked.
    if (key.size() != 16 || key.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
      return UsageError("quicknews: not a race key YYYYMMDDJJKKNNRR: \"" + key + "\"");
    }
    TRaceID race;
    race.SetRaceKey(std::string_view(key));
    races.push_back(race);
  }
  auto start = std::chrono::steady_clock::now();
  const int errorsBefore = TerminalErrorsShown();
  TLocalJVLink jvlink;
  TTerminalRunView view;
  TImportRun run(jvlink, view, races);
  run.Run();
  return Finish(run, view, start, errorsBefore);
}
