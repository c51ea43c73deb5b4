// The one layer where the program meets the file system.
//
// Paths inside the program are Shift-JIS (CP932) text like every other
// text: the settings file stores them so, messages show them, and folders
// are joined to names as plain text. The file system names files in UTF-8.
// Every call below converts its CP932 path to the UTF-8 name at the moment
// it reaches the system, so that Japanese folder names work everywhere; a
// path of plain ASCII passes unchanged.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

// The file system's (UTF-8) name of a CP932 path.
std::string FileSystemName(std::string_view path);

// The CP932 path of a file system (UTF-8) name, such as a folder the user
// typed or picked. False when the name holds a character that Shift-JIS
// cannot write (or one that comes back as another character), so the path
// would name another file; `path` then holds "?" in its place.
bool PathFromFileSystem(std::string_view name, std::string& path);

// The message for a folder or file name that Shift-JIS cannot write:
// "<name>" line break "このフォルダ名はShift-JISで書けないため使えません。" (CP932).
std::string UnwritableNameText(std::string_view name);

// The system calls of the program, each taking a CP932 path; results and
// errno as the calls of the same name.
namespace fsys {
int Open(const std::string& path, int flags, mode_t mode = 0);
int Stat(const std::string& path, struct stat& st);
int Access(const std::string& path, int mode);
int Unlink(const std::string& path);
int Rename(const std::string& from, const std::string& to);
int Link(const std::string& from, const std::string& to);
int MakeFolder(const std::string& path, mode_t mode);
int Truncate(const std::string& path, off_t size);
std::FILE* OpenStream(const std::string& path, const char* mode);
// mkostemp: `pattern` ends with "XXXXXX", which becomes the new file's name.
int MakeTemporary(std::string& pattern, int flags);
// True when something of that name exists.
bool Exists(const std::string& path);
}  // namespace fsys
