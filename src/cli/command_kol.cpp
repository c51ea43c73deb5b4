// mizunara-cli kol: the KOL predicted-odds import of archives named on the
// command line.
#include <cstdio>

#include "app/terminal_front_end.h"
#include "cli/cli_text.h"
#include "cli/command.h"
#include "import/kol_import.h"

int RunKol(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("kol takes one or more LZH archives (try kol --help)");
  for (const std::string& arg : args) {
    // Every argument is checked for a leading '-' before any is converted. A mistyped option
    // therefore stops the command before any archive is read, and an archive whose name starts
    // with '-' cannot be given.
    if (arg.starts_with("-")) return UsageError("kol: unknown option " + arg + " (try kol --help)");
  }
  std::vector<std::string> archives;
  for (const std::string& arg : args) {
    // `emplace_back` adds an empty string, and `ArgumentText` fills it in place with the converted
    // path.
    if (!ArgumentText("kol", arg, archives.emplace_back())) return 1;
  }
  std::vector<TKolArchiveOutcome> outcomes;
  bool cancelled = false;
  {
    // The view lives only in this block, so it is finished and gone before the outcomes are
    // printed. `cancelled` is read before `Finish`.
    TTerminalRunView view;
    TKolImport run(view);
    outcomes = run.Run(archives);
    cancelled = view.Cancelled();
    view.Finish();
  }
  for (const TKolArchiveOutcome& outcome : outcomes) {
    switch (outcome.result) {
      case TKolArchiveResult::kImported: {
        std::printf("%s: %d records, %d merged", Utf8(outcome.archive).c_str(), outcome.records, outcome.merged);
        if (outcome.skipped > 0) std::printf(", %d naming no race left out", outcome.skipped);
        std::printf("; KOL files");
        if (outcome.dates.empty()) std::printf(" unchanged");
        for (int date : outcome.dates) std::printf(" %d", date);
        std::printf("; moved to DONE/\n");
        break;
      }
      case TKolArchiveResult::kNoKolFile:
        std::printf("%s: no kol_ods.kd2, left in place\n", Utf8(outcome.archive).c_str());
        break;
      case TKolArchiveResult::kFailed:
        // A failed archive with dates had its records merged into KOL files but was not moved; one
        // without dates changed nothing.
        if (outcome.dates.empty()) {
          std::printf("%s: not imported, left in place\n", Utf8(outcome.archive).c_str());
        } else {
          std::printf("%s: %d merged, but not moved to DONE/\n", Utf8(outcome.archive).c_str(), outcome.merged);
        }
        break;
    }
  }
  // There are fewer outcomes than arguments only when the run was stopped; for example, 5 archives
  // with 2 outcomes prints "3 of 5".
  if (cancelled && outcomes.size() < args.size()) {
    std::printf("stopped: %zu of %zu archives not read\n", args.size() - outcomes.size(), args.size());
  }
  // The exit status is 0 only when `KolImportSucceeded` accepts the outcomes and the run was not
  // stopped.
  return KolImportSucceeded(outcomes) && !cancelled ? 0 : 1;
}
