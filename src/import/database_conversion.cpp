#include "import/database_conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/file_system.h"
#include "app/program_folder.h"
#include "database/record_generations.h"
#include "import/record_kinds.h"

namespace {

constexpr std::string_view kMarkerText = "JV-Data 4.9.0\r\n";

bool IsFolder(const std::string& path) {
  struct stat st {};
  return fsys::Stat(path, st) == 0 && S_ISDIR(st.st_mode);
}

// Flushes a folder's entries (the renames done in it) to disk.
bool SyncFolder(const std::string& folder) {
  const int fd = fsys::Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

// The record files and staging files of a kind with two generations.
std::vector<std::string> FilesOf(const TRecordKind& kind) {
  std::vector<std::string> files;
  const std::string data = DataFolder();
  if (kind.SingleFile()) {
    for (const char* suffix : {".DAT", ".DAT~"}) {
      const std::string path = data + kind.id + suffix;
      if (fsys::Access(path, F_OK) == 0) files.push_back(path);
    }
    return files;
  }
  const std::string folder = data + kind.folder + "/";
  for (const std::string& name : FolderEntries(folder)) {
    const std::string_view n = name;
    if (n.ends_with(".DAT") || n.ends_with(".DAT~")) files.push_back(folder + name);
  }
  return files;
}

enum class TFileResult { kLeft, kConverted, kProblem };

// The length of a file and up to `count` bytes from its start; false when
// it cannot be opened or read.
bool ReadHead(const std::string& path, std::size_t count, std::string& head, std::size_t& size) {
  const int fd = fsys::Open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    size = static_cast<std::size_t>(st.st_size);
    head.assign(std::min(count, size), '\0');
    ok = pread(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size());
  }
  close(fd);
  return ok;
}

// Widens one file when it is whole in the older generation; any other file
// (current, empty, or of a length neither generation explains, which its
// readers report) is left as it is. Only the first record is read to tell.
TFileResult ConvertFile(const TRecordKind& kind, const std::string& path) {
  const auto older = static_cast<std::size_t>(kind.olderLength);
  std::string data;
  std::size_t size = 0;
  if (!ReadHead(path, older, data, size)) {
    ReportFileProblem(path, 0);
    return TFileResult::kProblem;
  }
  if (size == 0 || size % older != 0 || !IsOlderGeneration(data)) return TFileResult::kLeft;
  if (!ReadWholeFile(path, data) || data.size() != size) {
    ReportFileProblem(path, 0);
    return TFileResult::kProblem;
  }
  std::string converted;
  converted.reserve(data.size() / older * static_cast<std::size_t>(kind.length));
  for (std::size_t at = 0; at < data.size(); at += older) {
    converted += ToCurrentGeneration(std::string_view(data).substr(at, older));
  }
  if (!WriteFileAtomically(path, converted)) {
    ReportFileProblem(path, 0);
    return TFileResult::kProblem;
  }
  return TFileResult::kConverted;
}

}  // namespace

std::string DatabaseGenerationMarkerPath() { return DataFolder() + "JVDATA.VER"; }

bool ConvertOlderDatabase() {
  const std::string data = DataFolder();
  if (!IsFolder(data)) return true;
  std::string marker;
  if (ReadWholeFile(DatabaseGenerationMarkerPath(), marker) && marker == kMarkerText) return true;

  bool ok = true;
  std::set<std::string> folders;
  for (const TRecordKind& kind : RecordKinds()) {
    if (kind.olderLength == 0) continue;
    for (const std::string& path : FilesOf(kind)) {
      switch (ConvertFile(kind, path)) {
        case TFileResult::kLeft:
          break;
        case TFileResult::kConverted:
          folders.insert(path.substr(0, path.rfind('/') + 1));
          break;
        case TFileResult::kProblem:
          ok = false;
          break;
      }
    }
  }
  for (const std::string& folder : folders) {
    if (!SyncFolder(folder)) ok = false;
  }
  if (!ok) return false;
  if (!WriteFileAtomically(DatabaseGenerationMarkerPath(), kMarkerText) || !SyncFolder(data)) {
    ReportFileProblem(DatabaseGenerationMarkerPath(), 0);
    return false;
  }
  return true;
}
