// The master rows of the SQL export: the horses of one birth year's horse
// master file with their pedigree names, and the people of one person
// master file (jockeys, trainers, breeders, owners) with their finishing
// counts. Each replaces what an earlier export wrote from the same file.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "export/sqlite_database.h"

class TMasterRows {
 public:
  explicit TMasterRows(TSqliteDatabase& database);

  // The horses of UM/<year>.DAT (a full path), in place of those of the
  // birth year written before. False when the file cannot be read (it is
  // reported).
  bool WriteHorses(const std::string& path, int year);
  // The people of a person master kind (1 jockeys … 4 owners), in place
  // of those written before. False when the file cannot be read.
  bool WritePeople(int kind);
  // Deletes the horses of a birth year whose file is gone.
  void DeleteHorses(int year);

  // Which file an earlier export read with which signature ("" none), and
  // recording it.
  std::string FileSignature(const std::string& name);
  void MarkFile(const std::string& name, const std::string& signature);
  void ForgetFile(const std::string& name);

 private:
  const std::string& AncestorName(std::int64_t breedingNo);
  const std::string& BreederName(int code);

  TSqliteStatement deleteHorses_, horse_, deletePeople_, deleteCounts_, person_, count_;
  TSqliteStatement fileSignature_, markFile_, forgetFile_;
  std::map<std::int64_t, std::string> ancestors_;
  std::map<int, std::string> breeders_;
};

// The role of a person master kind in the people table: "jockey",
// "trainer", "breeder", "owner".
const char* PersonRole(int kind);
