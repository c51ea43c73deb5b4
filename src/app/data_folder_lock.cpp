#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/file_system.h"
#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/sjis.h"

TDataFolderLock::~TDataFolderLock() { Release(); }

void TDataFolderLock::Release() {
  if (fd_ < 0) return;
  // Emptied, so that a data folder at rest holds no process number.
  if (ftruncate(fd_, 0) != 0) {
  }
  close(fd_);  // drops the flock
  fd_ = -1;
}

bool TDataFolderLock::Acquire(const std::string& job) {
  Release();
  const std::string path = DataFolder() + "LOCK";
  if (!CreateFolderChain(DataFolder())) {
    ReportWriteProblem(path, errno);
    return false;
  }
  const int fd = fsys::Open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportWriteProblem(path, errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Held: the holder wrote its process and job on the first two lines.
    std::string text;
    ReadWholeFile(path, text);
    close(fd);
    const long pid = std::atol(text.c_str());
    const std::size_t line = text.find('\n');
    std::string holder = line == std::string::npos ? std::string() : text.substr(line + 1);
    if (!holder.empty() && holder.back() == '\n') holder.pop_back();
    if (holder.empty()) holder = SJ("他の処理");
    char message[256];
    std::snprintf(message, sizeof message, SJ("%sが実行中です（プロセス %ld）。終了してから実行してください。").c_str(),
                  holder.c_str(), pid);
    FrontEnd().ShowError(message);
    return false;
  }
  const std::string owner = std::to_string(getpid()) + "\n" + job + "\n";
  if (ftruncate(fd, 0) != 0 || pwrite(fd, owner.data(), owner.size(), 0) != static_cast<ssize_t>(owner.size())) {
    // The lock holds all the same; only its naming is lost.
  }
  fd_ = fd;
  return true;
}
