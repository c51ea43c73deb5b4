/*
 * Gives each fuzzing process one temporary program folder and lets every input start from an empty
 * one. FuzzHome creates the folder on its first call, points MIZUNARA_HOME at it, installs a
 * silent front end and registers RemoveHome to run at exit; ResetFuzzHome and WriteHomeFile both
 * go through FuzzHome, so any of them may be called first. ParseBundle splits an input at each
 * "@@FILE " mark and keeps only the files whose path passes DataFolderPath, and WriteBundle writes
 * those below DATA/. Records cuts a file's bytes into whole fixed-length records.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "analysis/process_objects.h"
#include "app/settings.h"

namespace {

// Messages are what a reader is expected to give for bad input; a fuzzer
// looks for crashes, hangs and leaks, so they go nowhere.
class TQuietFrontEnd : public TFrontEnd {
 public:
  void ShowError(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  // Answers with the caller's default, so a question never waits for a user.
  bool Confirm(const std::string&, bool defaultYes) override { return defaultYes; }
  void ProcessPending() override {}
};

// The created folder with a trailing "/", or empty before FuzzHome's first call.
std::string home;

// Tears down in the reverse order of setup, then deletes the folder; removal errors are ignored.
void RemoveHome() {
  DestroyProcessObjects();
  CloseSettings();
  SetFrontEnd(nullptr);
  std::error_code ignored;
  if (!home.empty()) std::filesystem::remove_all(home, ignored);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Digits pass too, so folder names such as "O1" are accepted.
bool Upper(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "XX.DAT", "XX/<digits>.DAT|IDX", "KOL/<digits>.DAT".
bool DataFolderPath(std::string_view path) {
  // "KS.DAT" is the shortest accepted name, at 6 characters.
  if (path.size() < 6 || path.size() > 24) return false;
  std::string_view ext = path.substr(path.size() - 4);
  if (ext != ".DAT" && ext != ".IDX") return false;
  std::string_view stem = path.substr(0, path.size() - 4);
  std::size_t slash = stem.find('/');
  // Without a slash, only a two-character .DAT name passes; "KS.IDX" fails.
  if (slash == std::string_view::npos) return ext == ".DAT" && stem.size() == 2 && Upper(stem[0]) && Upper(stem[1]);
  std::string_view folder = stem.substr(0, slash);
  bool folderOk = folder == "KOL" || (folder.size() == 2 && Upper(folder[0]) && Upper(folder[1]));
  // The file name must be one to eight digits, so "RA/20240105.DAT" passes while any name with
  // dots or slashes fails.
  return folderOk && AllDigits(stem.substr(slash + 1)) && stem.size() - slash - 1 <= 8;
}

}  // namespace

const std::string& FuzzHome() {
  if (home.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mizunara-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, which is why the string's own data is
    // passed.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    home = pattern + "/";
    setenv("MIZUNARA_HOME", home.c_str(), 1);
    static TQuietFrontEnd quiet;
    SetFrontEnd(&quiet);
    std::atexit(RemoveHome);
  }
  return home;
}

void ResetFuzzHome() {
  const std::string& folder = FuzzHome();
  DestroyProcessObjects();
  CloseSettings();
  std::error_code ignored;
  // Only the folder's contents are removed, so the path in MIZUNARA_HOME stays valid.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  CreateProcessObjects();
}

void WriteHomeFile(const std::string& relative, std::string_view bytes) {
  std::filesystem::path full = std::filesystem::path(FuzzHome()) / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<TBundleFile> ParseBundle(std::string_view input) {
  static constexpr std::string_view kMark = "@@FILE ";
  std::vector<TBundleFile> files;
  std::size_t at = input.find(kMark);
  while (at != std::string_view::npos) {
    std::size_t nameStart = at + kMark.size();
    std::size_t lineEnd = input.find('\n', nameStart);
    // A mark with no newline after it ends the bundle, and its name is dropped.
    if (lineEnd == std::string_view::npos) break;
    std::size_t next = input.find(kMark, lineEnd + 1);
    std::string_view path = input.substr(nameStart, lineEnd - nameStart);
    std::size_t end = next == std::string_view::npos ? input.size() : next;
    // The bytes run from after the newline up to the next mark; "@@FILE KS.DAT\nabc@@FILE …" gives
    // KS.DAT with "abc". The views point into the input, so they are valid only while it lives.
    if (DataFolderPath(path)) files.push_back({std::string(path), input.substr(lineEnd + 1, end - lineEnd - 1)});
    at = next;
  }
  return files;
}

std::vector<TBundleFile> WriteBundle(const std::uint8_t* data, std::size_t size) {
  std::vector<TBundleFile> files = ParseBundle(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const TBundleFile& file : files) WriteHomeFile("DATA/" + file.path, file.bytes);
  return files;
}

std::vector<std::string_view> Records(std::string_view bytes, std::size_t length) {
  std::vector<std::string_view> records;
  // A length of 0 yields no records instead of looping forever; a trailing partial record is
  // dropped, so 25 bytes at length 10 give two records.
  for (std::size_t at = 0; length > 0 && at + length <= bytes.size(); at += length) {
    records.push_back(bytes.substr(at, length));
  }
  return records;
}
