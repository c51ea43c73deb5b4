/*
 * Runs TMeetingWriter's thread. Add queues a meeting's rows and blocks while two wait; Run writes
 * each meeting in its own transaction through TRaceStatements, in the order given, and adds its
 * counts to written_. One mutex guards the queue, the flags, the error and the totals, and one
 * condition variable wakes every waiter on any change. The first error is kept, the queue is
 * cleared and the thread ends, so later meetings are dropped and Finish rethrows the error.
 */
#include "export/meeting_writer.h"

#include <utility>

#include "export/sqlite_database.h"

namespace {

constexpr std::size_t kMeetingsWaiting = 2;

}  // namespace

TMeetingWriter::TMeetingWriter(TSqliteDatabase& database, std::function<void()> beforeFirst)
    : database_(database), beforeFirst_(std::move(beforeFirst)), statements_(database) {
  thread_ = std::thread([this] { Run(); });
}

TMeetingWriter::~TMeetingWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Run returns only once the queue is empty, so the join below waits for the queued meetings to
    // be written.
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TMeetingWriter::Add(TMeetingRows meeting) {
  std::unique_lock<std::mutex> lock(mutex_);
  // An error also ends the wait, so a caller blocked for room does not hang; its meeting is
  // dropped.
  changed_.wait(lock, [this] { return waiting_.size() < kMeetingsWaiting || error_ != nullptr; });
  if (error_ != nullptr) return;
  waiting_.push_back(std::move(meeting));
  changed_.notify_all();
}

bool TMeetingWriter::Failed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_ != nullptr;
}

TExportOutcome TMeetingWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  // writing_ keeps Finish waiting for the meeting already taken off the queue but not yet
  // committed.
  changed_.wait(lock, [this] { return (waiting_.empty() && !writing_) || error_ != nullptr; });
  if (error_ != nullptr) std::rethrow_exception(error_);
  return written_;
}

void TMeetingWriter::Run() {
  bool first = true;
  for (;;) {
    TMeetingRows meeting;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
      if (waiting_.empty()) return;
      meeting = std::move(waiting_.front());
      waiting_.pop_front();
      writing_ = true;
    }
    changed_.notify_all();  // room for the next meeting
    try {
      // An exception from beforeFirst_ is caught below and ends the writing like an SQLite error.
      if (first) beforeFirst_();
      first = false;
      TSqliteTransaction transaction(database_);
      statements_.Write(meeting.rows);
      transaction.Commit();
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      error_ = std::current_exception();
      waiting_.clear();
      writing_ = false;
      changed_.notify_all();
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Each committed meeting counts as one; the other totals come from the meeting's own counts.
    ++written_.meetings;
    written_.days += meeting.days;
    written_.removedDays += meeting.removedDays;
    written_.races += meeting.races;
    written_.predicted += meeting.predicted;
    writing_ = false;
    changed_.notify_all();
  }
}
