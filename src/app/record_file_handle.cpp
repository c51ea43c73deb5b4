#include "app/record_file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <utility>

#include "app/file_problem.h"

TRecordFileHandle::TRecordFileHandle(TRecordFileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), length_(other.length_) {}

TRecordFileHandle& TRecordFileHandle::operator=(TRecordFileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    length_ = other.length_;
  }
  return *this;
}

TRecordFileHandle::~TRecordFileHandle() {
  if (fd_ >= 0) close(fd_);
}

TRecordFileResult TRecordFileHandle::Open(const std::string& path, std::size_t recordLength) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  length_ = recordLength;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return TRecordFileResult::kMissing;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return TRecordFileResult::kMissing;
  }
  if (recordLength == 0 || static_cast<std::size_t>(st.st_size) % recordLength != 0) {
    close(fd);
    ReportFileProblem(path, static_cast<std::int64_t>(st.st_size));
    return TRecordFileResult::kProblem;
  }
  fd_ = fd;
  return TRecordFileResult::kOk;
}

bool TRecordFileHandle::Read(std::int64_t row, char* record) const {
  if (fd_ < 0 || row < 0) return false;
  const auto offset = static_cast<off_t>(row * static_cast<std::int64_t>(length_));
  std::size_t done = 0;
  while (done < length_) {
    const ssize_t n = pread(fd_, record + done, length_ - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
