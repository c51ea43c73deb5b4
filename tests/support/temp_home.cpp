/*
 * Gives each test a program folder of its own. The constructor saves MIZUNARA_HOME, creates a
 * unique temporary folder, points the variable at that folder (or at a named subfolder of it) and
 * closes the settings object. The destructor closes the settings again, deletes the whole
 * temporary tree and restores or unsets the variable. WriteFile and ReadFile take paths relative
 * to the program folder.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/settings.h"

TTempHome::TTempHome() : TTempHome(std::string()) {}

TTempHome::TTempHome(const std::string& name) {
  const char* previous = std::getenv("MIZUNARA_HOME");
  hadHome_ = previous != nullptr;
  if (hadHome_) previousHome_ = previous;
  // mkdtemp replaces the trailing XXXXXX in place, which is why the buffer is passed through
  // data().
  std::string pattern = (std::filesystem::temp_directory_path() / "mizunara-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  root_ = pattern + "/";
  // root_, not path_, is what gets removed, so a named subfolder is deleted along with its parent.
  path_ = name.empty() ? root_ : root_ + name + "/";
  std::filesystem::create_directories(path_);
  setenv("MIZUNARA_HOME", path_.c_str(), 1);
  CloseSettings();
}

TTempHome::~TTempHome() {
  CloseSettings();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ignored);
  if (hadHome_) {
    setenv("MIZUNARA_HOME", previousHome_.c_str(), 1);
  } else {
    unsetenv("MIZUNARA_HOME");
  }
}

std::string TTempHome::WriteFile(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path full = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out << bytes;
  return full.string();
}

std::string TTempHome::ReadFile(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}
