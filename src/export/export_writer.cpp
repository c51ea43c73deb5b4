/*
 * Runs the writing thread of TExportWriter. Callers queue transaction rows under one mutex, and
 * Run takes them from the bounded queue first and from the background queue only when it is empty,
 * writes each in its own transaction and adds its counts to written_. One condition variable
 * announces every change: room in the queue, new rows, a finished transaction, an error, closing.
 * The first error is stored, both queues are cleared and the thread ends; later Add and
 * AddInBackground calls drop their rows and Finish rethrows it.
 */
#include "export/export_writer.h"

#include <utility>

#include "export/sqlite_database.h"

namespace {

// Add blocks while this many transactions sit in waiting_.
constexpr std::size_t kWaiting = 2;

}  // namespace

TExportWriter::TExportWriter(TSqliteDatabase& database, std::function<void()> beforeFirst)
    : database_(database), beforeFirst_(std::move(beforeFirst)), statements_(database) {
  // The thread starts once statements_ is prepared, since Run writes through it.
  thread_ = std::thread([this] { Run(); });
}

TExportWriter::~TExportWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Run returns only when both queues are empty, so the join below waits for everything already
    // queued to be written.
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TExportWriter::Add(TTransactionRows rows) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Waking on an error as well keeps a blocked caller from waiting forever; its rows are then
  // dropped.
  changed_.wait(lock, [this] { return waiting_.size() < kWaiting || error_ != nullptr; });
  if (error_ != nullptr) return;
  waiting_.push_back(std::move(rows));
  changed_.notify_all();
}

void TExportWriter::AddInBackground(TTransactionRows rows) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (error_ != nullptr) return;
  background_.push_back(std::move(rows));
  changed_.notify_all();
}

bool TExportWriter::Failed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_ != nullptr;
}

TExportOutcome TExportWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  // writing_ covers the transaction already taken off a queue but not yet committed; without it
  // Finish could return early.
  changed_.wait(lock, [this] {
    return (waiting_.empty() && background_.empty() && !writing_) || error_ != nullptr;
  });
  if (error_ != nullptr) std::rethrow_exception(error_);
  return written_;
}

void TExportWriter::Run() {
  bool first = true;
  for (;;) {
    TTransactionRows next;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return !waiting_.empty() || !background_.empty() || closing_; });
      // Queued rows go before background rows, so background work only fills the gaps.
      std::deque<TTransactionRows>& from = !waiting_.empty() ? waiting_ : background_;
      if (from.empty()) return;
      next = std::move(from.front());
      from.pop_front();
      writing_ = true;
    }
    // The bounded queue just shrank, so a blocked Add may go on.
    changed_.notify_all();  // room for one more
    try {
      // beforeFirst_ runs inside the try, so an exception from it ends the writing like an SQLite
      // error.
      if (first) beforeFirst_();
      first = false;
      TSqliteTransaction transaction(database_);
      statements_.Write(next.rows);
      transaction.Commit();
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      error_ = std::current_exception();
      waiting_.clear();
      background_.clear();
      writing_ = false;
      changed_.notify_all();
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A transaction's counts are added only after its commit succeeds.
    const TExportOutcome& more = next.counts;
    written_.meetings += more.meetings;
    written_.days += more.days;
    written_.removedDays += more.removedDays;
    written_.races += more.races;
    written_.predicted += more.predicted;
    written_.masterFiles += more.masterFiles;
    writing_ = false;
    changed_.notify_all();
  }
}
