/*
 * Puts right what a stopped import left in the data folder before a new run reads anything.
 * TidyAfterInterruptedRun first deletes temporaries ("name.tmp<pid>") whose writing process is
 * gone, in the folder and its direct subfolders. It then unlinks each staging file that is a
 * second link to its own record file. Last, it cuts staging and index staging files back to whole
 * records, dropping a part-written record at their end.
 */
#include "import/interrupted_run.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/file_io.h"
#include "app/file_system.h"
#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/sjis.h"
#include "database/jv_records.h"
#include "import/record_kinds.h"

namespace {

// The process id of a temporary file's name ("RA/20040501.DAT.tmp1234"),
// or 0 when the name is not one.
long TemporaryOwner(std::string_view name) {
  // The last ".tmp" counts, and a name starting with it is no temporary; the rest must be one to
  // nine digits: "RA/20040501.DAT.tmp1234" gives 1234, "X.tmp12a" gives 0.
  const std::size_t at = name.rfind(".tmp");
  if (at == std::string_view::npos || at == 0) return 0;
  std::string_view digits = name.substr(at + 4);
  if (digits.empty() || digits.size() > 9) return 0;
  long pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Alive means this process, one a null signal reaches, or one that refuses it with EPERM, which
// exists under another user.
bool ProcessAlive(long pid) { return pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

bool IsFolder(const std::string& path) {
  struct stat st;
  return fsys::Stat(path, st) == 0 && S_ISDIR(st.st_mode);
}

int RemoveIn(const std::string& folder) {
  int removed = 0;
  for (const std::string& name : FolderEntries(folder)) {
    const long pid = TemporaryOwner(name);
    // Files of a living writer, and names that are no temporaries, stay.
    if (pid <= 0 || ProcessAlive(pid)) continue;
    if (fsys::Unlink(folder + name) == 0) ++removed;
  }
  return removed;
}

// Cuts one file back to a whole number of `length`-byte records; says so.
bool Trim(const std::string& path, std::size_t length) {
  struct stat st;
  if (fsys::Stat(path, st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto size = static_cast<unsigned long long>(st.st_size);
  // With 100-byte records a 250-byte file becomes 200 bytes, losing the 50 bytes of a cut record.
  const unsigned long long whole = size - size % length;
  if (whole == size) return false;
  if (fsys::Truncate(path, static_cast<off_t>(whole)) != 0) return false;  // reported when it is read
  char sizes[96];
  std::snprintf(sizes, sizeof sizes, SJ("末尾の切れたレコードを切り詰めました（%llu → %llu）").c_str(), size, whole);
  FrontEnd().ShowInformation(path + "\n" + sizes);
  return true;
}

// Whether the staging file `path` ("….DAT~") and its record file are one file.
bool IsItsRecordFile(const std::string& path) {
  struct stat staged, stored;
  // The record file's name is the staging path less its final "~"; both names must be one inode on
  // one device.
  return fsys::Stat(path, staged) == 0 && staged.st_nlink > 1 &&
         fsys::Stat(path.substr(0, path.size() - 1), stored) == 0 && staged.st_dev == stored.st_dev &&
         staged.st_ino == stored.st_ino;
}

// Counts 1 only when that staging name was unlinked; the record file keeps its other link.
int RemoveIfMerged(const std::string& path) { return IsItsRecordFile(path) && fsys::Unlink(path) == 0 ? 1 : 0; }

int TrimFolder(const std::string& folder, std::string_view suffix, std::size_t length) {
  int cut = 0;
  for (const std::string& name : FolderEntries(folder, suffix)) cut += Trim(folder + name, length) ? 1 : 0;
  return cut;
}

}  // namespace

int RemoveLeftoverTemporaries(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  int removed = RemoveIn(base);
  // Only one level down: each entry that is a folder and no temporary is searched too.
  for (const std::string& name : FolderEntries(base)) {
    if (TemporaryOwner(name) == 0 && IsFolder(base + name)) removed += RemoveIn(base + name + "/");
  }
  return removed;
}

int TrimCutStagingFiles() {
  const std::string data = DataFolder();
  int cut = 0;
  for (const TRecordKind& kind : RecordKinds()) {
    const auto length = static_cast<std::size_t>(kind.length);
    if (kind.SingleFile()) {
      cut += Trim(StagingFilePath(kind, 0), length) ? 1 : 0;
    } else {
      cut += TrimFolder(data + kind.folder + "/", ".DAT~", length);
    }
  }
  cut += TrimFolder(data + "RA/", ".IDX~", jv::race_index::kLength);
  cut += TrimFolder(data + "SE/", ".IDX~", jv::runs_index::kLength);
  return cut;
}

int RemoveMergedStagingFiles() {
  const std::string data = DataFolder();
  int removed = 0;
  for (const TRecordKind& kind : RecordKinds()) {
    if (kind.SingleFile()) {
      removed += RemoveIfMerged(StagingFilePath(kind, 0));
      continue;
    }
    const std::string folder = data + kind.folder + "/";
    for (const std::string& name : FolderEntries(folder, ".DAT~")) removed += RemoveIfMerged(folder + name);
  }
  return removed;
}

void TidyAfterInterruptedRun() {
  RemoveLeftoverTemporaries(DataFolder());
  RemoveMergedStagingFiles();  // before any cut: a cut would reach the record file
  TrimCutStagingFiles();
}
