// mizunara-cli export: the database written into an SQLite file.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/terminal_front_end.h"
#include "cli/cli_text.h"
#include "cli/command.h"
#include "export/sqlite_database.h"
#include "export/sqlite_export.h"

namespace {

// Checks eight digits, a month of 1-12 and a day of 1-31; the year is not checked.
bool ParseDate(const std::string& text, int& date) {
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  date = std::atoi(text.c_str());
  return date / 100 % 100 >= 1 && date / 100 % 100 <= 12 && date % 100 >= 1 && date % 100 <= 31;
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  std::string path;
  TExportOptions options;
  // Each value option takes the next argument. --sqlite converts the path to Shift-JIS and, when a
  // character cannot be written, ArgumentText has already printed the reason.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--all") {
      options.all = true;
    } else if (a == "--sqlite" || a == "--from" || a == "--to") {
      if (i + 1 >= args.size()) return UsageError("export: " + a + " needs a value (try export --help)");
      const std::string& value = args[++i];
      if (a == "--sqlite") {
        if (!ArgumentText("export", value, path)) return 1;
      } else if (!ParseDate(value, a == "--from" ? options.from : options.to)) {
        return UsageError("export: " + a + " takes a date YYYYMMDD, not \"" + value + "\"");
      }
    } else {
      return UsageError("export: unexpected \"" + a + "\" (try export --help)");
    }
  }
  if (path.empty()) return UsageError("export needs --sqlite FILE (try export --help)");
  // The dates are compared as YYYYMMDD numbers, which order the same way as the dates.
  if (options.from > options.to) return UsageError("export: --from is after --to");

  const auto start = std::chrono::steady_clock::now();
  const int errorsBefore = TerminalErrorsShown();
  TExportOutcome outcome;
  {
    TTerminalRunView view(std::chrono::milliseconds(1000));
    // A TSqliteError ends the export with its message; the view is finished first, as on the
    // normal path.
    try {
      outcome = ExportToSqlite(path, options, view);
    } catch (const TSqliteError& e) {
      view.Finish();
      std::fprintf(stderr, "mizunara-cli export: %s\n", Utf8(e.what()).c_str());
      return 1;
    }
    view.Finish();
  }
  // A refused export prints no summary and exits 1.
  if (outcome.refused) return 1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %d meetings written (%d race days, %d races, %d predicted), %d unchanged", Utf8(path).c_str(),
              outcome.meetings, outcome.days, outcome.races, outcome.predicted, outcome.unchanged);
  if (outcome.removedDays > 0) std::printf(", %d race days removed", outcome.removedDays);
  std::printf(", %d master files in %.1f s%s\n", outcome.masterFiles, seconds, outcome.stopped ? " (stopped)" : "");
  // As in batch, a stopped export or any error shown during it gives exit status 1.
  return outcome.stopped || TerminalErrorsShown() > errorsBefore ? 1 : 0;
}
