// The KOL predicted-odds import: LZH archives, each holding "kol_ods.kd2"
// (KOL_ODS_1999 records of 1504 bytes, one per race), merged into the KOL
// files of the database.
//
// One archive: its name shows as "<file> の処理中"; it is extracted into its
// own folder; the records of kol_ods.kd2 are merged, in file order, into the
// KOL file of each race's date (a new race is added, a stored one replaced
// only by a record whose date at offset 113 is later); the extracted
// "kol_*.kd2" files of the folder are deleted and the archive is moved into
// the folder's "DONE" sub-folder, replacing a file of that name there.
//
// An archive is merged whole or not at all, and it is moved into DONE only
// when every one of its records is stored, so that an archive still in its
// folder is one that can simply be imported again (merging the same
// records twice changes nothing):
// - an archive that cannot be extracted safely (see lzh_extract.h) is
//   reported and left alone;
// - one that yields no kol_ods.kd2 is skipped without a word;
// - a kol_ods.kd2 that cannot be read or is not a whole number of records
//   goes to the file problem report; nothing is merged, deleted or moved;
// - a stored KOL file that cannot be read or is not a whole number of
//   records goes to the file problem report, and a KOL file that cannot be
//   written is reported; then nothing is merged, the extracted files are
//   deleted and the archive stays;
// - an archive that cannot be moved into DONE is reported (its records are
//   stored).
// Records that name no race (a KOL racecourse number without a racecourse,
// a date that is no date) are left out.
#pragma once

#include <string>
#include <vector>

#include "app/front_end.h"

enum class TKolArchiveResult {
  kImported,   // merged and moved into DONE
  kNoKolFile,  // no kol_ods.kd2: left where it is
  kFailed,     // reported; left where it is
};

struct TKolArchiveOutcome {
  std::string archive;  // the path as given
  TKolArchiveResult result = TKolArchiveResult::kFailed;
  int records = 0;      // records of kol_ods.kd2
  int merged = 0;       // of them, new races or later dates
  int skipped = 0;      // of them, records that name no race
  std::vector<int> dates;  // the dates whose KOL files were written
};

class TKolImport {
 public:
  // The run shows the archive it works on as status line 0 and the
  // archives done on progress bar 0, and stops before the next archive
  // once the view is cancelled.
  explicit TKolImport(TRunView& view) : view_(view) {}

  // Imports the archives in the given order, then makes the odds list
  // forget its predicted odds, so that it reads the KOL files again.
  std::vector<TKolArchiveOutcome> Run(const std::vector<std::string>& archives);

  // One archive, as above.
  TKolArchiveOutcome ImportArchive(const std::string& archive);

 private:
  TRunView& view_;
};

// True when no archive of a run failed.
bool KolImportSucceeded(const std::vector<TKolArchiveOutcome>& outcomes);
