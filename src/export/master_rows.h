// The master rows of the SQL export: the horses of one birth year's horse
// master file with their pedigree names, and the people of one person
// master file (jockeys, trainers, breeders, owners) with their finishing
// counts. Each replaces what an earlier export wrote from the same file.
// The rows are recorded into a row buffer (export_statements.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "export/row_buffer.h"
#include "export/sqlite_database.h"

class TMasterRows {
 public:
  // The horses of UM/<year>.DAT (a full path), in place of those of the
  // birth year written before. False when the file cannot be read (it is
  // reported).
  bool WriteHorses(TRowBuffer& out, const std::string& path, int year);
  // The people of a person master kind (1 jockeys … 4 owners), in place
  // of those written before. False when the file cannot be read.
  bool WritePeople(TRowBuffer& out, int kind);
  // Deletes the horses of a birth year whose file is gone.
  void DeleteHorses(TRowBuffer& out, int year);

  // Records that a file was exported with a signature, or forgets it.
  void MarkFile(TRowBuffer& out, const std::string& name, const std::string& signature);
  void ForgetFile(TRowBuffer& out, const std::string& name);

 private:
  const std::string& AncestorName(std::int64_t breedingNo);
  const std::string& BreederName(int code);

  std::map<std::int64_t, std::string> ancestors_;
  std::map<int, std::string> breeders_;
};

// Which files an earlier export into a database read, by name, with their
// signatures.
std::map<std::string, std::string> ExportedFiles(TSqliteDatabase& database);

// The role of a person master kind in the people table: "jockey",
// "trainer", "breeder", "owner".
const char* PersonRole(int kind);
