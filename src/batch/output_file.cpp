#include "batch/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/file_io.h"
#include "app/settings.h"
#include "app/settings_keys.h"

std::string OutputFolder(const char* key) { return ReadString(ini::kOutPut, key, ""); }

namespace {

// A file of lines that does not end with a line end holds the start of a
// line whose write was cut off (a kill, a full disk): it is cut back to its
// last whole line before anything is added.
bool CutPartialLine(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  off_t end = st.st_size;
  char last = '\n';
  if (end == 0 || (pread(fd, &last, 1, end - 1) == 1 && last == '\n')) return true;
  std::vector<char> tail;
  off_t keep = 0;
  for (off_t from = end; from > 0;) {
    const off_t at = from > 4096 ? from - 4096 : 0;
    tail.resize(static_cast<std::size_t>(from - at));
    if (pread(fd, tail.data(), tail.size(), at) != static_cast<ssize_t>(tail.size())) return false;
    auto found = std::find(tail.rbegin(), tail.rend(), '\n');
    if (found != tail.rend()) {
      keep = at + static_cast<off_t>(tail.rend() - found);
      break;
    }
    from = at;
  }
  return ftruncate(fd, keep) == 0;
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view text, bool append) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !CreateFolderChain(path.substr(0, slash))) return false;
  if (!append) return WriteFileAtomically(path, text);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);  // read: its last line
  if (fd < 0) return false;
  bool ok = true;
  if (!text.empty() && text.back() == '\n') ok = CutPartialLine(fd);
  ok = ok && WriteAll(fd, text.data(), text.size());
  return close(fd) == 0 && ok;
}
