/*
 * Checks and reads files made of fixed-length records, and opens them for appending. Both paths
 * reject a file whose byte length is not a whole number of records, and report the length through
 * the file problem report.
 */
#include "app/record_file.h"

#include <fcntl.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/file_system.h"

TRecordFileResult ReadRecordFile(const std::string& path, std::size_t recordLength, std::string& data,
                                 bool reportMissing, bool reportUnreadable) {
  data.clear();
  struct stat st;
  // The stat comes first so that a missing file is told apart from one that exists but cannot be
  // read.
  if (fsys::Stat(path, st) != 0) {
    if (reportMissing) ReportFileProblem(path, 0);
    return TRecordFileResult::kMissing;
  }
  if (!ReadWholeFile(path, data)) {
    data.clear();
    if (reportUnreadable) ReportFileProblem(path, 0);
    return TRecordFileResult::kProblem;
  }
  // A record length of 0 always fails. The size is taken before data is cleared so the report can
  // carry it.
  if (recordLength == 0 || data.size() % recordLength != 0) {
    std::int64_t size = static_cast<std::int64_t>(data.size());
    data.clear();
    ReportFileProblem(path, size);
    return TRecordFileResult::kProblem;
  }
  return TRecordFileResult::kOk;
}

int OpenRecordFileForAppend(const std::string& path, std::size_t recordLength) {
  const std::size_t slash = path.rfind('/');
  // Every folder up to the last slash is created; a path without a slash is opened in the current
  // folder.
  if (slash != std::string::npos && !CreateFolderChain(path.substr(0, slash))) {
    ReportWriteProblem(path, errno);
    return -1;
  }
  const int fd = fsys::Open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportWriteProblem(path, errno);
    return -1;
  }
  struct stat st;
  // fstat checks the file actually opened, and anything but a regular file is refused.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    ReportFileProblem(path, 0);
    return -1;
  }
  // A newly created file has size 0 and passes. O_APPEND makes every later write land at the
  // current end.
  if (recordLength == 0 || static_cast<std::size_t>(st.st_size) % recordLength != 0) {
    close(fd);
    ReportFileProblem(path, static_cast<std::int64_t>(st.st_size));
    return -1;
  }
  return fd;
}
