/*
 * Handles the output side of the batch: it resolves folders from the "OutPut" settings, checks a
 * folder by creating it and a probe file, and writes output files whole or appended. A file-scope
 * flag records whether a problem has been reported since BeginOutputProblems. Only the first
 * problem is shown, so a run with many failing files gives one message, and OutputProblemsSeen
 * tells the caller afterwards. Appending lines first cuts back a partial last line.
 */
#include "batch/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/file_system.h"
#include "app/program_folder.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"

std::string OutputFolder(const char* key) {
  const std::string stored = ReadString(ini::kOutPut, key, "");
  // An empty value means TEXT/ in the program folder, a relative value is taken from the program
  // folder, and an absolute one is used as it is.
  if (stored.empty()) return ProgramFolder() + "TEXT/";
  if (stored.front() != '/') return ProgramFolder() + stored;
  return stored;
}

namespace {

bool problemSeen = false;

std::string FolderFailureReason(int error) {
  switch (error) {
    case ENOENT: return SJ("存在しない。");
    case ENOTDIR:
    // EEXIST occurs when a file that is not a folder already has the folder's name.
    case EEXIST: return SJ("フォルダではないファイルがある。");
    case ENAMETOOLONG: return SJ("名前が長すぎる。");
    default: return WriteFailureReason(error);
  }
}

void ReportOutputProblem(const std::string& path, const std::string& what, int error) {
  // Only the first problem after BeginOutputProblems is shown; later ones are silent.
  if (problemSeen) return;
  problemSeen = true;
  ReportFileProblem(path, what + FolderFailureReason(error));
}

// A file of lines that does not end with a line end holds the start of a
// line whose write was cut off (a kill, a full disk): it is cut back to its
// last whole line before anything is added.
bool CutPartialLine(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  off_t end = st.st_size;
  char last = '\n';
  // An empty file, or one ending in '\n', needs no cut.
  if (end == 0 || (pread(fd, &last, 1, end - 1) == 1 && last == '\n')) return true;
  std::vector<char> tail;
  off_t keep = 0;
  // Scans backwards in blocks of up to 4096 bytes; for example, a size of 10000 reads 5904-10000,
  // then 1808-5904, then 0-1808.
  for (off_t from = end; from > 0;) {
    const off_t at = from > 4096 ? from - 4096 : 0;
    tail.resize(static_cast<std::size_t>(from - at));
    if (pread(fd, tail.data(), tail.size(), at) != static_cast<ssize_t>(tail.size())) return false;
    auto found = std::find(tail.rbegin(), tail.rend(), '\n');
    if (found != tail.rend()) {
      // keep is the offset just past the last '\n' (a '\n' at offset 99 keeps 100 bytes); with no
      // '\n' at all, keep stays 0 and the file is emptied.
      keep = at + static_cast<off_t>(tail.rend() - found);
      break;
    }
    from = at;
  }
  return ftruncate(fd, keep) == 0;
}

}  // namespace

void BeginOutputProblems() { problemSeen = false; }

bool OutputProblemsSeen() { return problemSeen; }

bool PrepareOutputFolder(const std::string& folder) {
  if (!CreateFolderChain(folder)) {
    ReportOutputProblem(folder, SJ("出力フォルダを作れません。"), errno);
    return false;
  }
  // The process ID in the name keeps two processes probing the same folder apart, and O_EXCL
  // refuses an existing file.
  const std::string probe = folder + ".write-test" + std::to_string(getpid());
  const int fd = fsys::Open(probe, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportOutputProblem(folder, SJ("出力フォルダに書き込めません。"), errno);
    return false;
  }
  close(fd);
  fsys::Unlink(probe);
  return true;
}

bool WriteOutputFile(const std::string& path, std::string_view text, bool append) {
  const std::size_t slash = path.find_last_of('/');
  // slash > 0 skips folder creation for a path directly under "/".
  if (slash != std::string::npos && slash > 0 && !CreateFolderChain(path.substr(0, slash))) {
    ReportOutputProblem(path.substr(0, slash + 1), SJ("出力フォルダを作れません。"), errno);
    return false;
  }
  bool ok = true;
  if (!append) {
    ok = WriteFileAtomically(path, text);
  } else {
    const int fd = fsys::Open(path, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);  // read: its last line
    ok = fd >= 0;
    // Only text that ends with '\n' is treated as lines, so only then is the file repaired before
    // the append.
    if (ok && !text.empty() && text.back() == '\n') ok = CutPartialLine(fd);
    ok = ok && WriteAll(fd, text.data(), text.size());
    if (fd >= 0 && close(fd) != 0) ok = false;
  }
  // errno comes from the call that failed last, and the problem is reported once per run.
  if (!ok) ReportOutputProblem(path, SJ("ファイルに書き込めません。"), errno);
  return ok;
}
