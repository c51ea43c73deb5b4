/*
 * Builds the CP932 error message for an unusable file. ProbeFileAccess asks the file system what
 * can be done with the path, FileProblemReason picks the first check that fails, and the reports
 * cut the path and reason to 300 bytes before the front end shows them. ReportWriteProblem prefers
 * a reason from the errno and falls back to the probe.
 */
#include "app/file_problem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/file_system.h"
#include "app/front_end.h"
#include "app/sjis.h"

namespace {

constexpr std::size_t kMaxMessageBytes = 300;

}  // namespace

TFileAccess ProbeFileAccess(const std::string& path) {
  TFileAccess result;
  struct stat st;
  // A path that cannot be stat'ed reads as missing, whatever the errno.
  if (fsys::Stat(path, st) != 0) return result;
  result.exists = true;
  result.readable = fsys::Access(path, R_OK) == 0;
  result.writable = fsys::Access(path, W_OK) == 0;
  result.plainFile = S_ISREG(st.st_mode);
  return result;
}

std::string FileProblemReason(const TFileAccess& file, std::int64_t size) {
  if (!file.exists) return SJ("存在しない。");
  if (!file.readable && !file.writable) return SJ("読み込みと書き込みが不可能。");
  if (!file.readable) return SJ("読み込み不可能。");
  if (!file.writable) return SJ("書き込み不可能。");
  if (!file.plainFile) return SJ("実行不可能。");
  // The size shows only once every access check passes; with a size of 0 the reason is empty, and
  // the message is just the path and a line break.
  if (size != 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, SJ("ファイルサイズに異常有り（%lld）").c_str(),
                  static_cast<long long>(size));
    return buffer;
  }
  return std::string();
}

std::string FileProblemText(const std::string& path, std::int64_t size) {
  return SjisCut(path + "\n" + FileProblemReason(ProbeFileAccess(path), size), kMaxMessageBytes);
}

void ReportFileProblem(const std::string& path, std::int64_t size) {
  FrontEnd().ShowError(FileProblemText(path, size));
}

void ReportFileProblem(const std::string& path, const std::string& reason) {
  FrontEnd().ShowError(SjisCut(path + "\n" + reason, kMaxMessageBytes));
}

std::string WriteFailureReason(int error) {
  switch (error) {
    case ENOSPC: return SJ("ディスクの空き容量が不足。");
    case EDQUOT: return SJ("ディスクの使用量の上限に達した。");
    case EROFS: return SJ("読み取り専用のファイルシステム。");
    case EACCES:
    case EPERM: return SJ("書き込みの権限が無い。");
    case EFBIG: return SJ("ファイルサイズの上限を超えた。");
    case EIO: return SJ("ディスクの入出力エラー。");
    default: return std::string();
  }
}

void ReportWriteProblem(const std::string& path, int error) {
  const std::string reason = WriteFailureReason(error);
  // An errno outside the known list falls back to probing the path, with no size shown.
  if (reason.empty()) {
    ReportFileProblem(path, 0);
  } else {
    ReportFileProblem(path, reason);
  }
}
