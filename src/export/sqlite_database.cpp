/*
 * Wraps the SQLite C API. TSqliteDatabase owns the connection and turns every failing call into a
 * TSqliteError through Fail. TSqliteStatement prepares, binds, steps and finalizes one statement
 * on that connection. TSqliteTransaction begins a transaction on construction and rolls it back in
 * its destructor unless Commit succeeded first.
 */
#include "export/sqlite_database.h"

#include <sqlite3.h>

#include "app/file_system.h"

TSqliteDatabase::TSqliteDatabase(const std::string& path) : path_(path) {
  const int rc = sqlite3_open_v2(FileSystemName(path).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still leave a handle that carries the message. Without a handle, only the
    // result code can be described.
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // sqlite3_close accepts a null handle and does nothing with it.
    sqlite3_close(db_);
    db_ = nullptr;
    throw TSqliteError(path + ": cannot open: " + reason);
  }
  // Another connection's lock is waited on for up to five seconds before a call fails as busy.
  sqlite3_busy_timeout(db_, 5000);
}

TSqliteDatabase::~TSqliteDatabase() { sqlite3_close(db_); }

void TSqliteDatabase::Fail(std::string_view what) {
  throw TSqliteError(path_ + ": " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

void TSqliteDatabase::Execute(std::string_view sql) {
  // Copied so the SQL is null-terminated for sqlite3_exec. The error names only its first 60
  // characters.
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot run " + text.substr(0, 60));
}

std::string TSqliteDatabase::QueryText(std::string_view sql) {
  TSqliteStatement statement(*this, sql);
  // Returns "" both when there is no row and when the first value is NULL, since Text returns ""
  // for NULL.
  return statement.Next() ? statement.Text(0) : std::string();
}

std::int64_t TSqliteDatabase::QueryInteger(std::string_view sql) {
  TSqliteStatement statement(*this, sql);
  // Returns 0 both when there is no row and when the value is NULL.
  return statement.Next() ? statement.Integer(0) : 0;
}

TSqliteStatement::TSqliteStatement(TSqliteDatabase& database, std::string_view sql) : database_(database) {
  // The length is passed, so `sql` need not be null-terminated.
  if (sqlite3_prepare_v2(database.Handle(), sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
      SQLITE_OK) {
    database.Fail("cannot prepare " + std::string(sql.substr(0, 60)));
  }
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(statement_); }

TSqliteStatement& TSqliteStatement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) database_.Fail("cannot bind");
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, double value) {
  if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) database_.Fail("cannot bind");
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text before this returns.
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    database_.Fail("cannot bind");
  }
  return *this;
}

TSqliteStatement& TSqliteStatement::BindInPlace(int index, std::string_view text) {
  // SQLITE_STATIC: SQLite reads the caller's memory until the bind is replaced or cleared.
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) != SQLITE_OK) {
    database_.Fail("cannot bind");
  }
  return *this;
}

void TSqliteStatement::ClearBinds() { sqlite3_clear_bindings(statement_); }

TSqliteStatement& TSqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) database_.Fail("cannot bind");
  return *this;
}

void TSqliteStatement::Run() {
  const int rc = sqlite3_step(statement_);
  // The reset comes before the check, so the statement can take its next binds whether or not the
  // step failed. Its binds stay in place.
  sqlite3_reset(statement_);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    database_.Fail(std::string("cannot write (") + sqlite3_sql(statement_) + ")");
  }
}

bool TSqliteStatement::Next() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Fail never returns, so no value is needed after it.
  database_.Fail("cannot read");
}

void TSqliteStatement::Reset() { sqlite3_reset(statement_); }

std::int64_t TSqliteStatement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }
double TSqliteStatement::Real(int column) const { return sqlite3_column_double(statement_, column); }
std::string TSqliteStatement::Text(int column) const {
  // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
  // text form.
  const unsigned char* text = sqlite3_column_text(statement_, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                         : std::string();
}
bool TSqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

TSqliteTransaction::TSqliteTransaction(TSqliteDatabase& database) : database_(database) {
  // IMMEDIATE takes the write lock at once; a busy database fails here rather than at the first
  // write.
  database_.Execute("BEGIN IMMEDIATE");
}

TSqliteTransaction::~TSqliteTransaction() {
  // The destructor must not throw, so a failed ROLLBACK is ignored.
  if (open_) sqlite3_exec(database_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqliteTransaction::Commit() {
  database_.Execute("COMMIT");
  // Cleared only after COMMIT succeeds. A failed commit throws, and the destructor then rolls
  // back.
  open_ = false;
}
