/*
 * Finds the folder the program works from and the folders and settings file derived from it. The
 * folder comes from an environment variable, or otherwise from the running executable's path. The
 * folder name is then converted by PathFromFileSystem into the program's path encoding. The data
 * folder prefers the path stored in the settings.
 */
#include "app/program_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/file_system.h"
#include "app/settings.h"
#include "app/settings_keys.h"

namespace {

// The executable's folder as the file system names it (UTF-8).
std::string ExecutableFolder() {
  // Computed once per process. readlink does not end the text with NUL, so its returned length is
  // used, and a failed call gives "./".
  static const std::string folder = [] {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string("./");
    std::string path(buffer, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
  }();
  return folder;
}

// The program folder as the file system names it (UTF-8), ending with "/".
std::string ProgramFolderName() {
  const char* home = std::getenv("MIZUNARA_HOME");
  // An empty value is treated as unset; a missing final slash is added.
  if (home != nullptr && home[0] != '\0') {
    std::string folder(home);
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  return ExecutableFolder();
}

}  // namespace

std::string ProgramFolder() {
  std::string folder;
  // The conversion result is not checked here; ProgramFolderProblem is what reports a folder that
  // cannot be converted.
  PathFromFileSystem(ProgramFolderName(), folder);
  return folder;
}

std::string ProgramFolderProblem() {
  std::string folder;
  if (PathFromFileSystem(ProgramFolderName(), folder)) return std::string();
  return UnwritableNameText(ProgramFolderName());
}

std::string SettingsFilePath() { return ProgramFolder() + "Umayado.ini"; }

std::string DerivedFolder() { return ProgramFolder() + "DATA/"; }

std::string DataFolder() {
  // The stored path is used as it is, with no slash added.
  std::string stored = ReadString(ini::kJvLink, ini::kDataPath, "");
  if (!stored.empty()) return stored;
  return ProgramFolder() + "DATA/";
}
