/*
 * Reads and writes the [JVLink] section of jvlink.ini in the program folder through
 * TPrivateProfile, and turns folder paths into the forms the import expects. Each call builds its
 * own TPrivateProfile on JVLinkSettingsPath(), so ReadJVLinkSettings goes back to the file every
 * time it is called.
 */
#include "import/jvlink_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "app/file_io.h"
#include "app/file_system.h"
#include "app/private_profile.h"
#include "app/program_folder.h"
#include "app/sjis.h"

namespace {

// An empty path stays empty, so ReadJVLinkSettings can still tell "not set" and put the default in
// its place; "a/b" becomes "a/b/".
std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::string JVLinkSettingsPath() { return ProgramFolder() + jvlink_ini::kFileName; }

std::string ReadJVLinkSetting(const std::string& key, const std::string& defaultValue) {
  TPrivateProfile file(JVLinkSettingsPath());
  std::string value;
  return file.Find(jvlink_ini::kSection, key, value) ? value : defaultValue;
}

bool WriteJVLinkSetting(const std::string& key, const std::string& value) {
  // The program folder may not exist yet, and the profile's file can only be written inside it.
  if (!CreateFolderChain(ProgramFolder())) return false;
  TPrivateProfile file(JVLinkSettingsPath());
  return file.Write(jvlink_ini::kSection, key, value);
}

TJVLinkSettings ReadJVLinkSettings() {
  TJVLinkSettings s;
  s.feedPath = WithSlash(ReadJVLinkSetting(jvlink_ini::kFeedPath, ""));
  if (s.feedPath.empty()) s.feedPath = ProgramFolder() + "JVFEED/";
  s.savePath = WithSlash(ReadJVLinkSetting(jvlink_ini::kSavePath, ""));
  if (s.savePath.empty()) s.savePath = ProgramFolder() + "JVCACHE/";
  s.serviceKey = ReadJVLinkSetting(jvlink_ini::kServiceKey, "");
  return s;
}

std::string FeedFolderProblem(const std::string& path) {
  std::string bare = path;  // "a/file/" would not tell a file from nothing
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  struct stat st;
  if (fsys::Stat(bare, st) != 0) return SJ("フォルダが存在しない。");
  if (!S_ISDIR(st.st_mode)) return SJ("フォルダではない。");
  return std::string();
}

std::string AbsoluteFolder(const std::string& path) {
  if (path.empty() || path.front() == '/') return WithSlash(path);
  // Called with nullptr and 0, getcwd allocates the buffer itself, which is why it is freed below.
  char* here = getcwd(nullptr, 0);
  if (here == nullptr) return WithSlash(path);
  std::string folder;
  PathFromFileSystem(here, folder);  // a folder Shift-JIS cannot write shows as "?"
  folder = WithSlash(folder);
  free(here);
  std::string rest = path;
  while (rest.rfind("./", 0) == 0) rest.erase(0, 2);
  if (rest == ".") rest.clear();
  return WithSlash(folder + rest);
}
