/*
 * Reads a file in chunks of a caller-given size and hands whole lines to a callback; a line split
 * across chunks waits in pending_ until its end arrives. Open must succeed first, and once the end
 * or an error is reached, later Reads return false at once.
 */
#include "app/line_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "app/file_system.h"

bool TLineReader::Open(const std::string& path) {
  file_.reset(fsys::OpenStream(path, "rb"));
  if (file_ == nullptr) return false;
  struct stat st {};
  // If fstat fails, st stays zeroed, so the size stays 0 and the file does not count as a folder.
  if (fstat(fileno(file_.get()), &st) == 0) size_ = static_cast<std::int64_t>(st.st_size);
  if (S_ISDIR(st.st_mode)) {
    file_.reset();
    errno = EISDIR;
    return false;
  }
  return true;
}

bool TLineReader::Read(std::size_t bytes, const std::function<void(std::string_view)>& line) {
  if (file_ == nullptr || ended_ || error_ != 0) return false;
  std::vector<char> buffer(bytes > 0 ? bytes : 1);
  const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file_.get());
  position_ += static_cast<std::int64_t>(got);
  std::string_view data(buffer.data(), got);
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    if (end == std::string_view::npos) {
      pending_.append(data);
      break;
    }
    if (pending_.empty()) {
      line(data.substr(0, end));
    } else {
      pending_.append(data.substr(0, end));
      line(pending_);
      pending_.clear();
    }
    data.remove_prefix(end + 1);
  }
  // A full buffer means more may follow; a short one is either the end or an error, which ferror
  // tells apart.
  if (got == buffer.size()) return true;
  if (std::ferror(file_.get())) {
    error_ = errno != 0 ? errno : EIO;
    return false;
  }
  ended_ = true;
  if (!pending_.empty()) line(pending_);
  pending_.clear();
  return false;
}
