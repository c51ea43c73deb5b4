// A record file kept open for reading single records by their row, so that
// a lookup costs one read and not an open, a size check and a close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/record_file.h"

class TRecordFileHandle {
 public:
  TRecordFileHandle() = default;
  TRecordFileHandle(const TRecordFileHandle&) = delete;
  TRecordFileHandle& operator=(const TRecordFileHandle&) = delete;
  TRecordFileHandle(TRecordFileHandle&& other) noexcept;
  TRecordFileHandle& operator=(TRecordFileHandle&& other) noexcept;
  ~TRecordFileHandle();

  // Opens the file of records of `recordLength` bytes. kMissing when it
  // does not exist, or cannot be opened (or is no plain file) and
  // `reportUnreadable` is false;
  // kProblem, reported through the file problem report, when it cannot be
  // opened and `reportUnreadable` (size 0), or its length is not a whole
  // multiple of the record length (with the length).
  TRecordFileResult Open(const std::string& path, std::size_t recordLength, bool reportUnreadable = false);

  // Reads record `row` into `record` (recordLength bytes). False when the
  // row lies beyond the end of the file or the read comes short (the file
  // is read as it is now: one renamed over it is not seen, one cut short
  // gives false).
  bool Read(std::int64_t row, char* record) const;
  // Reads the `count` records from `first` on into `out`; false as above.
  bool ReadRows(std::int64_t first, std::int64_t count, char* out) const;
  // Reads `size` bytes from `offset` in record `row`; false as above.
  bool ReadPart(std::int64_t row, std::size_t offset, std::size_t size, char* out) const;

  // The number of records when the file was opened.
  std::int64_t Count() const { return count_; }

  bool IsOpen() const { return fd_ >= 0; }

 private:
  bool ReadAt(std::int64_t position, std::size_t size, char* out) const;

  int fd_ = -1;
  std::size_t length_ = 0;
  std::int64_t count_ = 0;
};
