// The writing half of the SQL export: a thread of its own that writes
// recorded rows (a master file's, a meeting's), one transaction each, in
// the order they are given, while the export reads and scores what comes
// next. At most two wait to be written; giving a third waits for room.
// Rows given to be written in the background wait without limit and are
// written whenever nothing else waits.
//
// The thread uses the database alone from its start until Finish returns.
// An error of SQLite (a full disk, say) rolls back the transaction under
// way and ends the writing: Failed turns true, what is given later is
// dropped, and Finish throws the error.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "export/export_statements.h"
#include "export/row_buffer.h"
#include "export/sqlite_export.h"

class TSqliteDatabase;

// The rows of one transaction and what they count (meetings, days,
// removed days, races, predicted, master files).
struct TTransactionRows {
  TRowBuffer rows;
  TExportOutcome counts;
};

class TExportWriter {
 public:
  // `beforeFirst` runs in the thread before its first transaction.
  TExportWriter(TSqliteDatabase& database, std::function<void()> beforeFirst);
  // Writes what was given, then ends the thread.
  ~TExportWriter();
  TExportWriter(const TExportWriter&) = delete;
  TExportWriter& operator=(const TExportWriter&) = delete;

  void Add(TTransactionRows rows);
  void AddInBackground(TTransactionRows rows);
  bool Failed() const;
  // Waits until everything given is written and returns the sums of its
  // counts; throws the error that ended the writing, if any.
  TExportOutcome Finish();

 private:
  void Run();

  TSqliteDatabase& database_;
  std::function<void()> beforeFirst_;
  TExportStatements statements_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TTransactionRows> waiting_;
  std::deque<TTransactionRows> background_;
  bool closing_ = false;
  bool writing_ = false;
  std::exception_ptr error_;
  TExportOutcome written_;
  std::thread thread_;
};
