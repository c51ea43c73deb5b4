// mizunara-cli analysis: how the predictions of past batch runs paid off,
// as the analysis window shows it, with the same two summaries appended.
#include <cstdio>
#include <string>
#include <vector>

#include "app/program_folder.h"
#include "app/sjis.h"
#include "app/terminal_front_end.h"
#include "cli/cli_text.h"
#include "cli/command.h"
#include "cli/table_text.h"
#include "views/analysis_run.h"
#include "views/analysis_tables.h"

namespace {

// A bet type as given: its number 0-7 or its name; -1 for anything else.
int BetTypeOf(const std::string& text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '7') return text[0] - '0';
  const std::string name = Utf8ToSjis(text);
  for (int type = 0; type < kAnalysisTypes; ++type) {
    if (name == AnalysisTypeName(type)) return type;
  }
  return -1;
}

std::string Trimmed(const std::string& cell) {
  const std::size_t first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// The table of a page: a title line, then its header and rows; with `tsv`
// tab-separated, the cells without their padding.
void PutTable(const TBetAnalysis& bets, int type, int page, bool tsv) {
  TAnalysisTable table(page);
  table.Show(bets, type);
  std::vector<std::vector<std::string>> rows(1);
  for (int column = 0; column < table.Columns(); ++column) rows[0].push_back(table.Caption(column));
  for (int row = 0; row < table.Rows(); ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int column = 0; column < table.Columns(); ++column) {
      cells.push_back(tsv ? Trimmed(table.Text(row, column)) : table.Text(row, column));
    }
  }
  Put(AnalysisTypeName(type) + (tsv ? "\t" : " ") + AnalysisPageName(page) + "\n");
  Put(TableText(rows, tsv));
}

}  // namespace

int RunAnalysis(const std::vector<std::string>& args) {
  int only = -1;
  bool tsv = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--tsv") {
      tsv = true;
    } else if (args[i] == "--type" && i + 1 < args.size() && only < 0) {
      only = BetTypeOf(args[++i]);
      if (only < 0) return UsageError("analysis --type takes 0-7 or a bet type name: 単勝, 複勝, 枠連, 馬連, ワイド, 馬単, ３連複, ３連単");
    } else {
      return UsageError("analysis takes --type N and --tsv (try analysis --help)");
    }
  }
  TAnalysisRun run;
  bool read = false;
  {
    TTerminalRunView view(std::chrono::milliseconds(1000));
    read = ReadAnalysisFiles(run, view);
    view.Finish();
  }
  if (!read) {
    std::fprintf(stderr, "mizunara-cli analysis: stopped; no summary was appended\n");
    return 1;
  }
  const bool written = run.AppendSummaries();
  for (std::string problem : run.Problems()) {
    // The path and the reason on one line.
    const std::size_t end = problem.find('\n');
    if (end != std::string::npos) problem.replace(end, 1, ": ");
    std::fputs("mizunara-cli analysis: ", stderr);
    PutSjis(stderr, problem);
    std::fputs("\n", stderr);
  }
  if (!run.HasBets()) {
    std::fprintf(stderr, "mizunara-cli analysis: no %sANA.CSV: a batch run over a range of days writes it\n",
                 SjisToUtf8(ProgramFolder()).c_str());
    return 1;
  }
  if (!tsv) Put(AnalysisSummaryLine(run.Bets(), true) + "\n");
  bool first = true;
  for (int type = 0; type < kAnalysisTypes; ++type) {
    if (only >= 0 ? type != only : run.Bets().Rank(type, 0).bets == 0) continue;
    for (int page = 0; page < kAnalysisPages; ++page) {
      if (!first || !tsv) Put("\n");
      first = false;
      PutTable(run.Bets(), type, page, tsv);
    }
  }
  return written ? 0 : 1;
}
