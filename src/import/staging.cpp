#include "import/staging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/record_file.h"
#include "app/sjis.h"
#include "database/record_generations.h"

namespace {

// Records are gathered into blocks of about this size before a write.
constexpr std::size_t kBlockBytes = 1 << 20;

}  // namespace

TStaging::~TStaging() { Close(); }

bool TStaging::Flush() {
  if (fd_ < 0 || pending_.empty()) return true;
  const bool written = WriteAll(fd_, pending_.data(), pending_.size());
  const int error = errno;
  pending_.clear();
  if (written) return true;
  // What did reach the file may end inside a record; the next run cuts it
  // back to its last whole record.
  std::string path = path_;
  close(fd_);
  fd_ = -1;
  kind_ = nullptr;
  path_.clear();
  ReportWriteProblem(path, error);
  return false;
}

bool TStaging::Close() {
  const bool flushed = Flush();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  kind_ = nullptr;
  path_.clear();
  return flushed;
}

bool TStaging::Open(const TRecordKind& kind, int number) {
  if (!Close()) return false;
  std::string path = StagingFilePath(kind, number);
  const int fd = OpenRecordFileForAppend(path, static_cast<std::size_t>(kind.length));
  if (fd < 0) return false;
  fd_ = fd;
  kind_ = &kind;
  number_ = number;
  path_ = path;
  touched_.insert(path);
  return true;
}

bool TStaging::Append(std::string_view delivered) {
  const TRecordKind* kind = FindRecordKind(delivered);
  if (kind == nullptr) return false;
  // A master of the older generation is stored in the current one.
  std::string widened;
  std::string_view record = delivered;
  if (kind->olderLength > 0 && record.size() == static_cast<std::size_t>(kind->olderLength)) {
    widened = ToCurrentGeneration(record);
    record = widened;
  }
  if (record.size() != static_cast<std::size_t>(kind->length)) {
    // Named after the file it was bound for: its fields read as far as
    // they go, blanks beyond.
    std::string padded(record.substr(0, static_cast<std::size_t>(kind->length)));
    padded.resize(static_cast<std::size_t>(kind->length), ' ');
    char reason[64];
    std::snprintf(reason, sizeof reason, SJ("レコード長に異常有り（%zu）").c_str(), record.size());
    ReportFileProblem(StagingFilePath(*kind, RecordFileNumber(*kind, padded.data())), reason);
    return false;
  }
  int number = RecordFileNumber(*kind, record.data());
  if (fd_ < 0 || kind_ != kind || number_ != number) {
    if (!Open(*kind, number)) return false;
  }
  pending_.append(record);
  return pending_.size() < kBlockBytes || Flush();
}
