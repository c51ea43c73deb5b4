/*
 * Converts between the program's CP932 paths and the file system's UTF-8 names, passing pure ASCII
 * through unchanged, and wraps each system call so that it receives the converted name.
 * PathFromFileSystem goes the other way and checks the round trip, so a name that would not
 * convert back is refused rather than turned into another file's path.
 */
#include "app/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "app/sjis.h"

namespace {

bool PlainAscii(std::string_view text) {
  // Bytes below 0x80 are the same in CP932 and UTF-8, so such text needs no conversion either way.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string FileSystemName(std::string_view path) {
  if (PlainAscii(path)) return std::string(path);
  return SjisToUtf8(path);
}

bool PathFromFileSystem(std::string_view name, std::string& path) {
  if (PlainAscii(name)) {
    path.assign(name);
    return true;
  }
  path = Utf8ToSjis(name);
  // Both the characters CP932 has not and those it holds under another
  // code point (a wave dash comes back as a full-width tilde) would name
  // another file on the way back.
  return SjisToUtf8(path) == name;
}

std::string UnwritableNameText(std::string_view name) {
  std::string path;
  // The result is ignored: the message shows the converted path as it came out, even when the
  // round trip failed.
  PathFromFileSystem(name, path);
  return path + "\n" + SJ("このフォルダ名はShift-JISで書けないため使えません。");
}

namespace fsys {

int Open(const std::string& path, int flags, mode_t mode) {
  return open(FileSystemName(path).c_str(), flags, mode);
}

int Stat(const std::string& path, struct stat& st) { return stat(FileSystemName(path).c_str(), &st); }

int Access(const std::string& path, int mode) { return access(FileSystemName(path).c_str(), mode); }

int Unlink(const std::string& path) { return unlink(FileSystemName(path).c_str()); }

int Rename(const std::string& from, const std::string& to) {
  return rename(FileSystemName(from).c_str(), FileSystemName(to).c_str());
}

int Link(const std::string& from, const std::string& to) {
  return link(FileSystemName(from).c_str(), FileSystemName(to).c_str());
}

int MakeFolder(const std::string& path, mode_t mode) { return mkdir(FileSystemName(path).c_str(), mode); }

int Truncate(const std::string& path, off_t size) { return truncate(FileSystemName(path).c_str(), size); }

std::FILE* OpenStream(const std::string& path, const char* mode) {
  return std::fopen(FileSystemName(path).c_str(), mode);
}

int MakeTemporary(std::string& pattern, int flags) {
  std::string name = FileSystemName(pattern);
  const int fd = mkostemp(name.data(), flags);
  // mkostemp fills the last six characters of the UTF-8 copy; these are ASCII, so they are the
  // last six bytes of both strings and are copied straight back into the CP932 pattern.
  if (fd >= 0) pattern.replace(pattern.size() - 6, 6, name, name.size() - 6, 6);  // ASCII in both
  return fd;
}

bool Exists(const std::string& path) {
  struct stat st;
  // Any stat success counts, a folder included; a failure for any reason, such as no permission,
  // reads as absent.
  return Stat(path, st) == 0;
}

}  // namespace fsys
