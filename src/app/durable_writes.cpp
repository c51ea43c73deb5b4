/*
 * Stages each file in a temporary beside it and keeps the target and the temporary at the same
 * index of paths_ and temps_. Commit flushes the file system once, renames the temporaries in
 * order, flushes the folders it touched and clears both lists. The destructor unlinks whatever is
 * still listed, so a batch that is never committed leaves nothing behind. A failed Write or Link
 * adds nothing to the lists.
 */
#include "app/durable_writes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "app/file_io.h"
#include "app/file_system.h"

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // For example, "a/b.dat" gives "a/", keeping the slash, and a bare name gives the current
  // folder.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

void FlushFolder(const std::string& folder) {
  const int fd = fsys::Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

TDurableWrites::~TDurableWrites() {
  for (const std::string& temp : temps_) fsys::Unlink(temp);
}

bool TDurableWrites::Write(const std::string& path, std::string_view data) {
  if (!CreateFolderChain(FolderOf(path))) return false;
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  const int fd = fsys::Open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  int error = WriteAll(fd, data.data(), data.size()) ? 0 : errno;
  // The write's errno wins over the close's, and it is restored after the unlink, which may change
  // it.
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    fsys::Unlink(temp);
    errno = error;
    return false;
  }
  paths_.push_back(path);
  temps_.push_back(temp);
  return true;
}

bool TDurableWrites::Link(const std::string& path, const std::string& source) {
  if (!CreateFolderChain(FolderOf(path))) return false;
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  fsys::Unlink(temp);  // a leftover of this process id would block the link
  if (fsys::Link(source, temp) != 0) return false;
  paths_.push_back(path);
  temps_.push_back(temp);
  return true;
}

bool TDurableWrites::Commit(std::string& failed) {
  if (temps_.empty()) return true;
  // One flush for the data of every temporary.
  const int fd = fsys::Open(FolderOf(temps_.front()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = 0;
  // syncfs flushes the whole file system that holds the first temporary's folder, which includes
  // the data of the temporaries written there.
  if (fd < 0 || syncfs(fd) != 0) error = errno;
  if (fd >= 0) close(fd);
  std::set<std::string> folders;
  std::size_t i = 0;
  // After a failed flush no rename is tried, and i stays 0, so every temporary is unlinked below.
  for (; error == 0 && i < temps_.size(); ++i) {
    if (fsys::Rename(temps_[i], paths_[i]) != 0) {
      error = errno;
      failed = paths_[i];
      break;
    }
    folders.insert(FolderOf(paths_[i]));
  }
  // Folders are flushed even after a failure, so that the renames already done also last.
  for (const std::string& folder : folders) FlushFolder(folder);
  // A failed flush names no single file, so the first path stands for the batch.
  if (error != 0 && failed.empty()) failed = paths_.front();
  // From the failed index on, the temporaries are removed, the failed one included.
  for (std::size_t j = i; j < temps_.size(); ++j) fsys::Unlink(temps_[j]);
  temps_.clear();
  paths_.clear();
  errno = error;
  return error == 0;
}
