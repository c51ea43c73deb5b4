/*
 * Folds each source file's path, size and change time, together with the settings that choose the
 * odds, into one 64-bit FNV-1a hash printed as hex. MeetingSignature covers a meeting's files.
 * DaySignature copies that value and adds one date's files, so a day's text changes when either
 * set changes.
 */
#include "export/export_signature.h"

#include <sys/stat.h>

#include <cstdio>

#include "app/file_system.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "database/database_files.h"
#include "export/export_schema.h"

// Each byte is xored in and then multiplied, in the FNV-1a order.
void TExportSignature::Add(const std::string& bytes) {
  for (unsigned char c : bytes) {
    hash_ ^= c;
    hash_ *= 1099511628211ULL;
  }
  hash_ ^= 0xFF;  // a separator, so that "ab"+"c" differs from "a"+"bc"
  hash_ *= 1099511628211ULL;
}

void TExportSignature::AddFile(const std::string& path) {
  struct stat info {};
  // A missing file still adds its path with " -", so the file appearing later changes the
  // signature.
  if (fsys::Stat(path, info) != 0) {
    Add(path + " -");
    return;
  }
  char text[96];
  // For example, size 1200 and change time 5.25 s give " 1200 5.250000000".
  std::snprintf(text, sizeof text, " %lld %lld.%09ld", static_cast<long long>(info.st_size),
                static_cast<long long>(info.st_mtim.tv_sec), static_cast<long>(info.st_mtim.tv_nsec));
  Add(path + text);
}

void TExportSignature::AddValue(const std::string& value) { Add(value); }

std::string TExportSignature::Text() const {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", hash_);
  return text;
}

TExportSignature MeetingSignature(int fileNumber) {
  TExportSignature signature;
  signature.AddValue("layout " + std::to_string(kExportFormat));
  for (const char* folder : {"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6", "H1", "H6"}) {
    signature.AddFile(NumberedFilePath(folder, fileNumber));
  }
  // The predicted odds stand in for missing odds when they are switched on.
  const int kol = ReadInteger(ini::kInPut, ini::kKol, 0);
  const int fkeibado = ReadInteger(ini::kInPut, ini::kFkeibado, 0);
  signature.AddValue("KOL " + std::to_string(kol) + " FKEIBADO " + std::to_string(fkeibado));
  if (fkeibado != 0) signature.AddFile(ReadString(ini::kInPut, ini::kFkeibadoLog, ""));
  return signature;
}

std::string DaySignature(const TExportSignature& meeting, int date) {
  // Copies the meeting's state, so its files are read once and reused for every date.
  TExportSignature signature = meeting;
  for (const char* folder : {"WH", "WE", "AV", "JC", "TC", "CC", "KOL"}) {
    signature.AddFile(NumberedFilePath(folder, date));
  }
  return signature.Text();
}
