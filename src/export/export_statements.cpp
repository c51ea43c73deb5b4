/*
 * Prepares, on one database, every SQL statement the export records rows for, and keeps them in
 * the order of their TExportStatement numbers so a row buffer can name a statement by number
 * alone. The deletes of a race day find their rows through the race keys in races. Write passes
 * the numbered list to the buffer, which runs its recorded rows on it.
 */
#include "export/export_statements.h"

#include <string>

#include "export/row_buffer.h"

namespace {

// A row of `table` goes when its race_key belongs to a race of meeting ?1 on date ?2 in races, so
// races must still hold that day when this runs.
std::string DayRaces(const char* table) {
  return std::string("DELETE FROM ") + table +
         " WHERE race_key IN (SELECT race_key FROM races WHERE meeting = ?1 AND date = ?2)";
}

// "INSERT INTO table VALUES (?1, …, ?count)".
std::string Insert(const char* how, const char* table, int count) {
  // Insert("INSERT", "odds", 5) gives "INSERT INTO odds VALUES (?1, ?2, ?3, ?4, ?5)"; the count
  // must match the highest column the recorders bind for that table.
  std::string text = std::string(how) + " INTO " + table + " VALUES (";
  for (int i = 1; i <= count; ++i) text += (i > 1 ? ", ?" : "?") + std::to_string(i);
  return text + ")";
}

}  // namespace

TExportStatements::TExportStatements(TSqliteDatabase& db) {
  // Each text sits at the index of its TExportStatement number, so a statement added or moved in
  // the enum must be added or moved here at the same place.
  const std::string texts[kExportStatementCount] = {
      DayRaces("bets"),
      DayRaces("predictions"),
      DayRaces("odds"),
      DayRaces("payouts"),
      DayRaces("runners"),
      "DELETE FROM races WHERE meeting = ?1 AND date = ?2",
      "DELETE FROM export_days WHERE meeting = ?1 AND date = ?2",
      "INSERT OR REPLACE INTO export_days(meeting, date, signature) VALUES (?1, ?2, ?3)",
      Insert("INSERT", "races", 47),
      Insert("INSERT", "runners", 34),
      Insert("INSERT", "payouts", 9),
      Insert("INSERT", "odds", 5),
      Insert("INSERT", "predictions", 12),
      Insert("INSERT", "bets", 14),
      "DELETE FROM horses WHERE horse_id BETWEEN ?1 * 1000000 AND ?1 * 1000000 + 999999",
      Insert("INSERT OR REPLACE", "horses", 39),
      "DELETE FROM people WHERE role = ?1",
      "DELETE FROM person_counts WHERE role = ?1",
      Insert("INSERT OR REPLACE", "people", 10),
      Insert("INSERT OR REPLACE", "person_counts", 14),
      "INSERT OR REPLACE INTO export_files(name, signature) VALUES (?1, ?2)",
      "DELETE FROM export_files WHERE name = ?1",
  };
  // statements_ owns each statement; numbered_ holds the same pointers in the same order, the form
  // the row buffer writes with.
  for (const std::string& text : texts) {
    statements_.push_back(std::make_unique<TSqliteStatement>(db, text));
    numbered_.push_back(statements_.back().get());
  }
}

void TExportStatements::Write(const TRowBuffer& rows) const { rows.WriteTo(numbered_); }
