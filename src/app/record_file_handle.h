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
  // does not exist or cannot be opened (nothing reported); kProblem, after
  // reporting the length through the file problem report, when its length
  // is not a whole multiple of the record length.
  TRecordFileResult Open(const std::string& path, std::size_t recordLength);

  // Reads record `row` into `record` (recordLength bytes). False when the
  // row lies beyond the end of the file or the read comes short (the file
  // is read as it is now: one renamed over it is not seen, one cut short
  // gives false).
  bool Read(std::int64_t row, char* record) const;

  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::size_t length_ = 0;
};
