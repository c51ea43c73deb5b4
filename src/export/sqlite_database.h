// A small handle on an SQLite database file for the SQL export: open,
// run statements, prepared statements with typed binds, and transactions
// that roll back unless committed. Every failure throws TSqliteError
// naming the file and SQLite's reason.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class TSqliteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TSqliteDatabase;

// One prepared statement. Binds count from 1; a bind of std::nullopt
// stores NULL.
class TSqliteStatement {
 public:
  TSqliteStatement(TSqliteDatabase& database, std::string_view sql);
  ~TSqliteStatement();
  TSqliteStatement(const TSqliteStatement&) = delete;
  TSqliteStatement& operator=(const TSqliteStatement&) = delete;

  TSqliteStatement& Bind(int index, std::int64_t value);
  TSqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  TSqliteStatement& Bind(int index, double value);
  // UTF-8 text.
  TSqliteStatement& Bind(int index, std::string_view text);
  TSqliteStatement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  TSqliteStatement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
  TSqliteStatement& BindNull(int index);
  // UTF-8 text that stays where it is until the statement has run and its
  // binds are cleared: SQLite reads it there instead of copying it.
  TSqliteStatement& BindInPlace(int index, std::string_view text);
  void ClearBinds();
  template <typename T>
  TSqliteStatement& Bind(int index, const std::optional<T>& value) {
    return value ? Bind(index, *value) : BindNull(index);
  }

  // Runs a statement that returns no rows, then resets it for the next
  // binds.
  void Run();
  // Steps to the next row: true while there is one. Reset ends the query.
  bool Next();
  void Reset();

  std::int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  TSqliteDatabase& database_;
  sqlite3_stmt* statement_ = nullptr;
};

class TSqliteDatabase {
 public:
  // Opens (creating it when missing) the database file at a UTF-8 path.
  // One thread at a time uses it (SQLite takes no lock of its own for each
  // call).
  explicit TSqliteDatabase(const std::string& path);
  ~TSqliteDatabase();
  TSqliteDatabase(const TSqliteDatabase&) = delete;
  TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

  // Runs one or more statements without results.
  void Execute(std::string_view sql);
  // The first column of the first row of a query, or "" when none.
  std::string QueryText(std::string_view sql);
  std::int64_t QueryInteger(std::string_view sql);

  const std::string& Path() const { return path_; }
  sqlite3* Handle() { return db_; }
  // Throws the error of the last call, as "<path>: <what>: <SQLite's message>".
  [[noreturn]] void Fail(std::string_view what);

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
};

// A transaction: begun at once, rolled back by the destructor unless
// committed.
class TSqliteTransaction {
 public:
  explicit TSqliteTransaction(TSqliteDatabase& database);
  ~TSqliteTransaction();
  TSqliteTransaction(const TSqliteTransaction&) = delete;
  TSqliteTransaction& operator=(const TSqliteTransaction&) = delete;
  void Commit();

 private:
  TSqliteDatabase& database_;
  bool open_ = true;
};
