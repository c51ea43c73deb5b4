/*
 * Reads a whole regular file into a string and writes through a loop that resumes after
 * interrupted or partial writes. It also offers a single-file atomic write through a flushed
 * temporary and a rename, creates missing folder chains, and lists a folder's entries by suffix.
 * Every path goes through the fsys layer, so the paths here are CP932 text.
 */
#include "app/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "app/file_system.h"

bool ReadWholeFile(const std::string& path, std::string& data) {
  data.clear();
  int fd = fsys::Open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // A folder or device is refused, so `data` only ever holds the bytes of a regular file.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  // The size only reserves room; the loop reads until end of file, so a file that grew since fstat
  // is still read whole.
  data.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      // A failed read leaves `data` empty rather than partial.
      data.clear();
      return false;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked; the rest goes out in the next turn.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view data) {
  std::string temp = path + ".tmp" + std::to_string(getpid());
  int fd = fsys::Open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  int error = WriteAll(fd, data.data(), data.size()) ? 0 : errno;
  // The temporary is flushed before the rename, so that the name never points at data still
  // unwritten to disk.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && fsys::Rename(temp, path) != 0) error = errno;
  if (error == 0) return true;
  fsys::Unlink(temp);
  errno = error;  // for the report of the caller
  return false;
}

bool CreateFolderChain(const std::string& folder) {
  if (folder.empty()) return true;
  // Nearly always there already: one look instead of a mkdir per level.
  struct stat st;
  if (fsys::Stat(folder, st) == 0 && S_ISDIR(st.st_mode)) return true;
  std::string path;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // Each turn takes the next longer prefix: "/a/b" gives "/a", then "/a/b", and a folder already
    // there (EEXIST) is no failure.
    pos = folder.find('/', pos + 1);
    path = folder.substr(0, pos);
    if (path.empty()) continue;
    if (fsys::MakeFolder(path, 0755) != 0 && errno != EEXIST) return false;
  }
  // The final stat checks that a folder really stands there, since EEXIST also comes from a plain
  // file of that name.
  return fsys::Stat(folder, st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> FolderEntries(const std::string& folder, std::string_view suffix) {
  std::vector<std::string> names;
  DIR* dir = opendir(FileSystemName(folder).c_str());
  if (dir == nullptr) return names;
  std::string name;
  while (const dirent* entry = readdir(dir)) {
    // A name that Shift-JIS cannot write is none of the program's files.
    if (!PathFromFileSystem(entry->d_name, name)) continue;
    if (name == "." || name == "..") continue;
    // A name must be longer than the suffix, so a name that is the suffix alone is left out.
    if (!suffix.empty() && (name.size() <= suffix.size() || !name.ends_with(suffix))) continue;
    names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}
