// The writing half of the SQL export: a thread of its own that writes
// meetings' rows, one transaction each, in the order they are given, while
// the export reads and scores the next meetings. At most two meetings
// wait to be written; giving a third waits for room.
//
// The thread uses the database alone from the first meeting given until
// Finish returns. An error of SQLite (a full disk, say) rolls back the
// meeting under way and ends the writing: Failed turns true, later
// meetings are dropped, and Finish throws the error.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "export/race_rows.h"
#include "export/row_buffer.h"
#include "export/sqlite_export.h"

class TSqliteDatabase;

// A meeting's rows and what they count.
struct TMeetingRows {
  TRowBuffer rows;
  int days = 0;         // race days written
  int removedDays = 0;  // race days removed
  int races = 0;
  int predicted = 0;
};

class TMeetingWriter {
 public:
  // `beforeFirst` runs in the thread before its first transaction.
  TMeetingWriter(TSqliteDatabase& database, std::function<void()> beforeFirst);
  // Writes what was given, then ends the thread.
  ~TMeetingWriter();
  TMeetingWriter(const TMeetingWriter&) = delete;
  TMeetingWriter& operator=(const TMeetingWriter&) = delete;

  void Add(TMeetingRows meeting);
  bool Failed() const;
  // Waits until every meeting given is written and returns their counts
  // (meetings, days, removed days, races, predicted); throws the error that
  // ended the writing, if any.
  TExportOutcome Finish();

 private:
  void Run();

  TSqliteDatabase& database_;
  std::function<void()> beforeFirst_;
  TRaceStatements statements_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TMeetingRows> waiting_;
  bool closing_ = false;
  bool writing_ = false;
  std::exception_ptr error_;
  TExportOutcome written_;
  std::thread thread_;
};
