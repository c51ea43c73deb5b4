/*
 * Extracts an LZH archive with libarchive: TExtractor reads the headers in order, refuses the
 * whole archive at the first entry EntryProblem rejects, and streams each plain member into its
 * own temporary file in the target folder, listed in pending_. Only after the last header are
 * those files renamed to their base names, in archive order. The destructor unlinks every
 * temporary path still listed, so any early return removes them. ExtractLzh owns both path strings
 * for the whole run, which the extractor's reference members rely on.
 */
#include "import/lzh_extract.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/file_io.h"
#include "app/file_system.h"
#include "app/sjis.h"

namespace {

// Lets TArchive free the libarchive reader on every return path of Run.
struct TArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using TArchive = std::unique_ptr<archive, TArchiveCloser>;

// Both separators count, so a name stored as "dir\file" or "dir/file" is handled the same way.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The last part of a stored name: what the extract command "e" writes.
std::string_view BaseName(std::string_view name) {
  // Scans back to just after the last separator: "a\b/c.txt" gives "c.txt", and "dir/" gives "",
  // which EntryProblem refuses for a file.
  std::size_t i = name.size();
  while (i > 0 && !IsSeparator(name[i - 1])) --i;
  return name.substr(i);
}

bool IsAbsolute(std::string_view name) {
  // A leading separator ("/x", "\x") is absolute, including the empty first part of "//x".
  if (!name.empty() && IsSeparator(name.front())) return true;
  // A drive letter ("C:\...", "C:x") names a place of its own as well.
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

bool ClimbsOut(std::string_view name) {
  // Splits on either separator, checking each part (empty ones too) against exactly "..": "a/../b"
  // climbs out, "..a" and "a.." do not.
  std::size_t start = 0;
  // Runs to i == size so that the last part, which has no separator after it, is checked as well.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      if (name.substr(start, i - start) == "..") return true;
      start = i + 1;
    }
  }
  return false;
}

// Turns an errno value into message text for the problem string.
std::string SystemReason(int error) { return Utf8ToSjis(std::strerror(error)); }

// A member's temporary file in the folder, renamed into place at the end.
struct TPending {
  // Path of the temporary file, as MakeTemporary filled in the pattern.
  std::string temp;
  // Base name the member is renamed to inside the folder.
  std::string name;
};

class TExtractor {
 public:
  TExtractor(const std::string& archivePath, const std::string& folder)
      : archivePath_(archivePath), folder_(folder) {}

  ~TExtractor() {
    // Leftovers from a failed run; after a successful run the list has been cleared, so nothing is
    // unlinked.
    for (const TPending& p : pending_) fsys::Unlink(p.temp);
  }

  TLzhExtraction Run() {
    TLzhExtraction result;
    TArchive a(archive_read_new());
    if (a == nullptr) return Fail(result, SJ("LZH書庫を読む準備ができません。"));
    // Only the LHA format is enabled, so an archive of any other format fails to open or to give a
    // header.
    archive_read_support_format_lha(a.get());
    if (archive_read_open_filename(a.get(), FileSystemName(archivePath_).c_str(), 65536) != ARCHIVE_OK) {
      return Fail(result, SJ("LZH書庫として読めません。") + ErrorText(a.get()));
    }
    const std::string_view archiveName = BaseName(archivePath_);
    // Every entry is checked before it is written, and a refused entry stops the loop with the
    // earlier members still only temporary.
    for (;;) {
      archive_entry* entry = nullptr;
      const int r = archive_read_next_header(a.get(), &entry);
      if (r == ARCHIVE_EOF) break;
      // A warning (a name that the locale cannot show) still gives the entry.
      if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
        return Fail(result, SJ("LZH書庫として読めません。") + ErrorText(a.get()));
      }
      const char* stored = archive_entry_pathname(entry);
      const std::string name = stored == nullptr ? std::string() : std::string(stored);
      const std::string problem = EntryProblem(entry, name, archiveName);
      if (!problem.empty()) return Fail(result, problem);
      // Folders are checked like files but not created: members are written flat, by base name
      // only.
      if (archive_entry_filetype(entry) == AE_IFDIR) continue;
      std::string written;
      if (!WriteMember(a.get(), std::string(BaseName(name)), written)) return Fail(result, written);
    }
    // Every member is whole: into place, in archive order.
    for (const TPending& p : pending_) {
      const std::string target = folder_ + p.name;
      if (fsys::Rename(p.temp, target) != 0) {
        const int error = errno;
        return Fail(result, SJ("ファイルを書き込めません: ") + p.name + " (" + SystemReason(error) + ")");
      }
      result.files.push_back(p.name);
    }
    // Cleared so that the destructor does not try to unlink the renamed files' former temporary
    // paths.
    pending_.clear();
    result.ok = true;
    return result;
  }

 private:
  static std::string ErrorText(archive* a) {
    const char* text = archive_error_string(a);
    return text == nullptr ? std::string() : "(" + Utf8ToSjis(text) + ")";
  }

  TLzhExtraction& Fail(TLzhExtraction& result, const std::string& problem) {
    result.ok = false;
    result.problem = problem;
    return result;
  }

  // Why the entry refuses the archive; "" when it may be extracted.
  static std::string EntryProblem(archive_entry* entry, const std::string& name, std::string_view archiveName) {
    // The name checks come first, so folder entries cannot name an absolute place or climb out
    // either.
    if (IsAbsolute(name)) return SJ("絶対パスの名前を持つファイルが含まれています: ") + name;
    if (ClimbsOut(name)) return SJ("「..」を含む名前のファイルが含まれています: ") + name;
    const auto type = archive_entry_filetype(entry);
    // A link is refused whether it is marked by its file type or by a stored link target.
    if (type == AE_IFLNK || archive_entry_symlink(entry) != nullptr || archive_entry_hardlink(entry) != nullptr) {
      return SJ("リンクが含まれています: ") + name;
    }
    if (type == AE_IFDIR) return "";
    if (type != AE_IFREG) return SJ("通常のファイルでないものが含まれています: ") + name;
    const std::string_view base = BaseName(name);
    if (base.empty() || base == ".") return SJ("使えない名前のファイルが含まれています: ") + name;
    // A member named like the archive itself would replace the archive in its own folder.
    if (base == archiveName) return SJ("書庫自身と同じ名前のファイルが含まれています: ") + name;
    return "";
  }

  // Reads the current member into a new temporary file of the folder. On
  // failure `written` holds the reason.
  bool WriteMember(archive* a, const std::string& name, std::string& written) {
    // The temporary sits in the target folder, so the later rename stays within one file system.
    std::string pattern = folder_ + ".lzh-XXXXXX";
    const int fd = fsys::MakeTemporary(pattern, O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      written = SJ("ファイルを書き込めません: ") + name + " (" + SystemReason(error) + ")";
      return false;
    }
    // Listed before any data is read, so every failure below leaves the file for the destructor to
    // unlink.
    pending_.push_back({pattern, name});
    // Makes the file readable to others, as a plain extracted file would be.
    fchmod(fd, 0644);
    char buffer[65536];
    for (;;) {
      const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
      // 0 marks the end of the member's data; a negative value is a read or check failure of the
      // archive.
      if (n == 0) break;
      if (n < 0) {
        close(fd);
        written = SJ("LZH書庫として読めません。") + ErrorText(a) + ": " + name;
        return false;
      }
      if (!WriteAll(fd, buffer, static_cast<std::size_t>(n))) {
        const int error = errno;
        close(fd);
        written = SJ("ファイルを書き込めません: ") + name + " (" + SystemReason(error) + ")";
        return false;
      }
    }
    if (close(fd) != 0) {
      const int error = errno;
      written = SJ("ファイルを書き込めません: ") + name + " (" + SystemReason(error) + ")";
      return false;
    }
    return true;
  }

  const std::string& archivePath_;
  const std::string& folder_;
  std::vector<TPending> pending_;
};

}  // namespace

TLzhExtraction ExtractLzh(const std::string& archivePath, const std::string& folder) {
  TExtractor extractor(archivePath, folder);
  return extractor.Run();
}
