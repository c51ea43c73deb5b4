/*
 * Keeps one read-only descriptor to a record file and reads records by row through pread. Open
 * resets the handle, checks the file, and stores the descriptor and the record count. The reads
 * turn rows and offsets into byte positions and share ReadAt. Moves pass the descriptor on and
 * leave -1 behind, so the descriptor is closed exactly once.
 */
#include "app/record_file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <utility>

#include "app/file_problem.h"
#include "app/file_system.h"

// The source gets -1, so its destructor closes nothing.
TRecordFileHandle::TRecordFileHandle(TRecordFileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), length_(other.length_), count_(other.count_) {}

TRecordFileHandle& TRecordFileHandle::operator=(TRecordFileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    length_ = other.length_;
    count_ = other.count_;
  }
  return *this;
}

TRecordFileHandle::~TRecordFileHandle() {
  if (fd_ >= 0) close(fd_);
}

TRecordFileResult TRecordFileHandle::Open(const std::string& path, std::size_t recordLength, bool reportUnreadable) {
  // The old descriptor is closed first, so a failed Open leaves the handle closed with a count of
  // 0.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  length_ = recordLength;
  count_ = 0;
  struct stat st;
  if (fsys::Stat(path, st) != 0) return TRecordFileResult::kMissing;
  const int fd = fsys::Open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    // Without reporting, a file that exists but cannot be opened reads as missing.
    if (!reportUnreadable) return TRecordFileResult::kMissing;
    ReportFileProblem(path, 0);
    return TRecordFileResult::kProblem;
  }
  if (recordLength == 0 || static_cast<std::size_t>(st.st_size) % recordLength != 0) {
    close(fd);
    ReportFileProblem(path, static_cast<std::int64_t>(st.st_size));
    return TRecordFileResult::kProblem;
  }
  fd_ = fd;
  // For example, a 1,000-byte file with 100-byte records gives 10.
  count_ = static_cast<std::int64_t>(st.st_size / static_cast<off_t>(recordLength));
  return TRecordFileResult::kOk;
}

bool TRecordFileHandle::Read(std::int64_t row, char* record) const { return ReadRows(row, 1, record); }

bool TRecordFileHandle::ReadRows(std::int64_t first, std::int64_t count, char* out) const {
  if (count < 0) return false;
  // Rows become bytes: first 3, count 2 and length 100 read 200 bytes from position 300. A
  // negative row gives a negative position, which ReadAt refuses.
  return ReadAt(first * static_cast<std::int64_t>(length_), static_cast<std::size_t>(count) * length_, out);
}

bool TRecordFileHandle::ReadPart(std::int64_t row, std::size_t offset, std::size_t size, char* out) const {
  // The part must lie inside one record: with length 100, offset 90 and size 20 is refused.
  if (offset + size > length_) return false;
  return ReadAt(row * static_cast<std::int64_t>(length_) + static_cast<std::int64_t>(offset), size, out);
}

// pread leaves the descriptor's offset alone, so reads need no seek. A short read continues from
// where it stopped, EINTR is retried, and end of file (0) gives false.
bool TRecordFileHandle::ReadAt(std::int64_t position, std::size_t size, char* out) const {
  if (fd_ < 0 || position < 0) return false;
  const auto at = static_cast<off_t>(position);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd_, out + done, size - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
