/*
 * Drives the reading of ANA.CSV and ANA_B.CSV. Each Step feeds lines from the two TLineReader
 * objects into the bet and base-time analyses, reading the bets file first and then the base-time
 * file, until neither has more to give. Only then does done_ turn true, and the read failures and
 * skipped-line tallies go into problems_. After that, AppendSummaries writes each opened file's
 * summary once. ReadAnalysisFiles loops Step under a view that shows progress and can cancel, and
 * DatabaseOdds supplies the default odds lookup.
 */
#include "views/analysis_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "analysis/odds_list.h"
#include "app/file_problem.h"
#include "app/format_text.h"
#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/sjis.h"
#include "batch/output_file.h"
#include "database/result.h"

namespace {

// Bytes read at a time: a few milliseconds of work.
constexpr std::size_t kPiece = 64 * 1024;

// Prefers the text WriteFailureReason gives for the error number and falls back to the C library's
// message, converted from UTF-8.
std::string SystemReason(int error) {
  std::string reason = WriteFailureReason(error);
  return reason.empty() ? Utf8ToSjis(std::strerror(error)) : reason;
}

}  // namespace

// The lambda holds the shared_ptr, so every copy of it shares one cached race and the key is
// rebuilt only when the date or code changes. For example, date 12345678 and code 1 give the key
// 1234567800000001. A missing odds list, or a number outside the eight digits of its half, gives
// 0.
TBetAnalysis::TOddsLookup DatabaseOdds() {
  // Lines of one race follow each other: its identifier is made once.
  auto race = std::make_shared<TResult>();
  return [race](int date, int code, int type, int combination) {
    if (_OddsList == nullptr || date <= 0 || date > 99999999 || code <= 0 || code > 99999999) return 0.0;
    if (race->DateNumber() != date || race->RaceCode() != code) race->SetRaceKey(Format("%08d%08d", date, code));
    return _OddsList->GetOdds(*race, type, combination, 0);
  };
}

TAnalysisRun::TAnalysisRun(TBetAnalysis::TOddsLookup odds) : bets_(std::move(odds)) {
  hasBets_ = betsFile_.Open(ProgramFolder() + "ANA.CSV");
  hasBaseTimes_ = baseTimesFile_.Open(ProgramFolder() + "ANA_B.CSV");
  done_ = !hasBets_ && !hasBaseTimes_;
}

std::int64_t TAnalysisRun::Position() const { return betsFile_.Position() + baseTimesFile_.Position(); }
std::int64_t TAnalysisRun::Size() const {
  // A file that grows while it is read: never less than what was read.
  return std::max(betsFile_.Size(), betsFile_.Position()) + std::max(baseTimesFile_.Size(), baseTimesFile_.Position());
}

int TAnalysisRun::ProgressMaximum() const { return static_cast<int>(std::max<std::int64_t>(Size() / 1024, 1)); }

int TAnalysisRun::ProgressPosition() const {
  return done_ ? ProgressMaximum() : static_cast<int>(std::min<std::int64_t>(Position() / 1024, ProgressMaximum()));
}

bool TAnalysisRun::Step(std::chrono::milliseconds slice) {
  const auto until = std::chrono::steady_clock::now() + slice;
  while (!done_) {
    // The && short-circuits, so ANA_B.CSV is read only once a Read of ANA.CSV returns false; the
    // bets file is finished first.
    if (!betsFile_.Read(kPiece, [this](std::string_view line) { bets_.AddLine(line); }) &&
        !baseTimesFile_.Read(kPiece, [this](std::string_view line) { baseTimes_.AddLine(line); })) {
      done_ = true;
      const std::string folder = ProgramFolder();
      if (betsFile_.Failed()) {
        problems_.push_back(folder + "ANA.CSV\n" + SystemReason(betsFile_.Error()));
      }
      if (baseTimesFile_.Failed()) {
        problems_.push_back(folder + "ANA_B.CSV\n" + SystemReason(baseTimesFile_.Error()));
      }
      auto skipped = [&](const char* name, const TLineTally& lines) {
        if (lines.skipped == 0) return;
        problems_.push_back(folder + name + "\n" +
                            Format(SJ("%lld行を読み飛ばしました（最初は%lld行目）。").c_str(),
                                   static_cast<long long>(lines.skipped), static_cast<long long>(lines.firstSkipped)));
      };
      skipped("ANA.CSV", bets_.Lines());
      skipped("ANA_B.CSV", baseTimes_.Lines());
      break;
    }
    // The time is checked after a piece, so each call reads at least one piece even with a zero
    // slice.
    if (std::chrono::steady_clock::now() >= until) break;
  }
  return done_;
}

bool TAnalysisRun::AppendSummaries() {
  if (!done_ || appended_) return true;
  appended_ = true;
  bool ok = true;
  auto append = [&](const char* name, const std::string& block) {
    const std::string path = ProgramFolder() + name;
    if (WriteOutputFile(path, block, true)) return;
    // The reason comes from errno as it stands after the failed write.
    problems_.push_back(path + "\n" + SystemReason(errno));
    ok = false;
  };
  if (hasBets_) append("ANA_1.TXT", bets_.SummaryBlock());
  if (hasBaseTimes_) append("ANA_2.TXT", baseTimes_.SummaryBlock());
  return ok;
}

bool ReadAnalysisFiles(TAnalysisRun& run, TRunView& view) {
  view.SetStatus(0, SJ("ANA.CSV と ANA_B.CSV の読込み中"));
  while (!run.Done()) {
    // Cancelling leaves the run not Done, so a later AppendSummaries writes nothing.
    if (view.Cancelled()) return false;
    run.Step(std::chrono::milliseconds(100));
    view.SetProgress(0, run.ProgressPosition(), run.ProgressMaximum());
    FrontEnd().ProcessPending();
  }
  return true;
}
