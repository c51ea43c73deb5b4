// Every statement the SQL export writes rows with, by number: the rows are
// recorded by the thread that reads and scores (TRowBuffer, with these
// numbers) and written by the writing thread on the statements prepared
// here.
#pragma once

#include <memory>
#include <vector>

#include "export/sqlite_database.h"

class TRowBuffer;

enum TExportStatement {
  // A race day of a meeting (?1 meeting, ?2 date): its rows go, and its
  // export record.
  kDeleteBets,
  kDeletePredictions,
  kDeleteOdds,
  kDeletePayouts,
  kDeleteRunners,
  kDeleteRaces,
  kDeleteDay,
  // ?1 meeting, ?2 date, ?3 signature.
  kMarkDay,
  // The rows of a race, each with every column.
  kInsertRace,
  kInsertRunner,
  kInsertPayout,
  kInsertOdds,
  kInsertPrediction,
  kInsertBet,
  // The horses of a birth year (?1) go.
  kDeleteHorses,
  kInsertHorse,
  // The people of a role (?1) go, and their counts.
  kDeletePeople,
  kDeleteCounts,
  kInsertPerson,
  kInsertCount,
  // A master file (?1 name) exported from ?2 signature, or forgotten.
  kMarkFile,
  kForgetFile,
  kExportStatementCount
};

class TExportStatements {
 public:
  explicit TExportStatements(TSqliteDatabase& database);
  // Writes the rows of a buffer.
  void Write(const TRowBuffer& rows) const;

 private:
  std::vector<std::unique_ptr<TSqliteStatement>> statements_;
  std::vector<TSqliteStatement*> numbered_;
};
