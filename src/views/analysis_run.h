// The work of the analysis window without its widgets: reads the batch
// run's ANA.CSV and the maintenance run's ANA_B.CSV from the program
// folder a slice at a time (so that a window stays responsive and shows
// its progress on a large file, and the command line can be stopped), then
// appends the two summaries to ANA_1.TXT and ANA_2.TXT in the same folder.
//
// A file that cannot be opened is passed over, and so is its summary. The
// summaries are appended once both files are read whole: a run left before
// that appends nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/base_time_analysis.h"
#include "analysis/bet_analysis.h"
#include "app/line_reader.h"

class TRunView;

// The odds of the process-wide odds list (the announced odds of the
// database, else those from votes, else predicted odds), as the race card
// shows them.
TBetAnalysis::TOddsLookup DatabaseOdds();

class TAnalysisRun {
 public:
  // Opens both files of the program folder; `odds` gives the expected
  // values of the bets.
  explicit TAnalysisRun(TBetAnalysis::TOddsLookup odds = DatabaseOdds());
  TAnalysisRun(const TAnalysisRun&) = delete;
  TAnalysisRun& operator=(const TAnalysisRun&) = delete;

  // Reads on for about `slice` (at least one piece); true once both files
  // are read.
  bool Step(std::chrono::milliseconds slice);
  bool Done() const { return done_; }

  // Bytes read of both files, and their sizes together.
  std::int64_t Position() const;
  std::int64_t Size() const;
  // The same in KiB for a progress bar: a maximum of at least 1, and the
  // position at the maximum once Done.
  int ProgressPosition() const;
  int ProgressMaximum() const;

  // Whether ANA.CSV and ANA_B.CSV could be opened.
  bool HasBets() const { return hasBets_; }
  bool HasBaseTimes() const { return hasBaseTimes_; }
  const TBetAnalysis& Bets() const { return bets_; }
  const TBaseTimeAnalysis& BaseTimes() const { return baseTimes_; }

  // Problems met on the way (CP932): a file that could not be read to its
  // end, a summary that could not be written, lines passed over.
  const std::vector<std::string>& Problems() const { return problems_; }

  // Once Done: appends the summary of each file that was read to its
  // summary file. Does nothing when called again or before Done. False
  // when a summary could not be written (see Problems).
  bool AppendSummaries();

 private:
  TBetAnalysis bets_;
  TBaseTimeAnalysis baseTimes_;
  TLineReader betsFile_;
  TLineReader baseTimesFile_;
  bool hasBets_ = false;
  bool hasBaseTimes_ = false;
  bool done_ = false;
  bool appended_ = false;
  std::vector<std::string> problems_;
};

// Reads both files with the progress on `view` (bar 0, in KiB; status line
// 0 the file being read) until they are read or the view is cancelled.
// True when they were read whole.
bool ReadAnalysisFiles(TAnalysisRun& run, TRunView& view);
