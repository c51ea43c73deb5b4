// Appending delivered records to staging files.
//
// A converter hands every record it reads (CP932 bytes, exactly its kind's
// length) to one TStaging. The record goes unchanged to the end of the
// staging file of its kind and file number ("RA/20040501.DAT~" under the
// data folder, "KS.DAT~" for a single-file kind); folders are created when
// missing. The file stays open while consecutive records go to the same
// file, so a run of records of one meeting costs one open, and records are
// written in blocks of about a megabyte, not one write each. What an earlier,
// interrupted run left in a staging file stays there: the rebuild merges
// everything present.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "import/record_kinds.h"

class TStaging {
 public:
  TStaging() = default;
  ~TStaging();
  TStaging(const TStaging&) = delete;
  TStaging& operator=(const TStaging&) = delete;

  // Appends one record, a master of the older generation widened to the
  // current one first; it reaches the file with its block (Flush). False,
  // with nothing written, when the record's id
  // is unknown (a converter's fault, not reported), when its length is none
  // of its kind's (reported with the staging file it was bound for and
  // "レコード長に異常有り（<length>）"), or when its staging file cannot be
  // created or opened (file problem report, size 0), is not a whole number
  // of records (report with its length) or a block cannot be written
  // (report naming the file and the system's reason). After a false the
  // converter stops; the next call starts afresh.
  bool Append(std::string_view record);

  // Writes the records gathered so far to their file; the import calls it
  // before it counts a feed file as read. False after a write problem
  // (reported).
  bool Flush();

  // Flushes and closes the open staging file, if any. False after a write
  // problem (reported).
  bool Close();

  // Every staging file opened since construction (full paths).
  const std::set<std::string>& TouchedFiles() const { return touched_; }

 private:
  int fd_ = -1;
  const TRecordKind* kind_ = nullptr;  // kind and number of the open file
  int number_ = 0;
  std::string path_;
  std::string pending_;  // records not yet written to the open file
  std::set<std::string> touched_;

  bool Open(const TRecordKind& kind, int number);
};
