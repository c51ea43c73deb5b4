// The SQL export: the database written into an SQLite file for analysts'
// own questions (the sqlite3 shell, pandas, any SQL client), beside the
// record files, which stay as they are.
//
// A meeting (one race file of the database) is written a race day at a
// time, one transaction per meeting: its races with their runners,
// payouts, final win and place odds, and the program's predictions, scored
// as the race card and the batch run score them. A day is written again
// only when a file it comes from changed since the last export into the
// same file (or when asked for every day), in place of its old rows; a day
// whose races are gone from the database loses its rows. The horse and
// person masters are written file by file in the same way. A stopped or
// killed export leaves every meeting it finished, and the next export
// goes on from there.
//
// The run drives a run view: status line 0 the meeting being written,
// progress bar 0 counted in meetings. Its cancel flag stops the run before
// the next race; the meeting under way is rolled back.
#pragma once

#include <string>

class TRunView;

struct TExportOptions {
  int from = 0;          // first race date YYYYMMDD
  int to = 99999999;     // last race date
  bool all = false;      // write every day again, changed or not
};

struct TExportOutcome {
  int meetings = 0;      // meetings written
  int unchanged = 0;     // meetings left as they were
  int days = 0;          // race days written
  int removedDays = 0;   // race days whose races left the database
  int races = 0;         // races written
  int predicted = 0;     // of them scored
  int masterFiles = 0;   // horse and person master files written
  bool stopped = false;  // stopped by the cancel flag
  bool refused = false;  // another job holds the data folder
};

// Exports the database under the data folder into the SQLite file at
// `path` (UTF-8). Throws TSqliteError (naming the file and the reason)
// when the file cannot be opened or written, or holds another database.
TExportOutcome ExportToSqlite(const std::string& path, const TExportOptions& options, TRunView& view);
