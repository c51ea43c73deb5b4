// What the fuzz targets share: one temporary program folder per process,
// a front end that keeps quiet, and the bundle format that carries several
// files of a data folder in one fuzzer input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/front_end.h"

// The program folder of this process (ending with "/"): created below the
// temporary folder ($TMPDIR) on first use, MIZUNARA_HOME pointed at it, a
// quiet front end installed; removed at exit.
const std::string& FuzzHome();

// Empties the program folder, closes the settings file and creates the
// process-wide objects afresh, so that nothing of one input reaches the
// next.
void ResetFuzzHome();

// Writes a file below the program folder, creating its folders.
void WriteHomeFile(const std::string& relative, std::string_view bytes);

// One file of a bundle: its path below the data folder and its bytes.
struct TBundleFile {
  std::string path;
  std::string_view bytes;
};

// A bundle is a run of files, each "@@FILE <path>\n" followed by its bytes
// up to the next "@@FILE ". Only paths of the data folder's own shape are
// taken ("KS.DAT", "RA/20240105.DAT", "UM/2021.IDX", "KOL/20241228.DAT");
// any other file of the bundle is dropped, so an input never writes
// outside the data folder.
std::vector<TBundleFile> ParseBundle(std::string_view input);

// Writes the files of a bundle into the data folder (DATA/ of the program
// folder) and returns them.
std::vector<TBundleFile> WriteBundle(const std::uint8_t* data, std::size_t size);

// The records of a file of fixed-length records (whole ones only).
std::vector<std::string_view> Records(std::string_view bytes, std::size_t length);

// A run view that never cancels and shows nothing.
class TQuietRunView : public TRunView {
 public:
  void SetStatus(int, const std::string&) override {}
  void SetProgress(int, int, int) override {}
  bool Cancelled() const override { return false; }
  void Cancel() override {}
};
