/*
 * Keeps the latest final-results date as text under the data folder and deletes news files in
 * eight folders whose numeric names are at most that date. Only a later date is written, and
 * deleting the news removes the kept file.
 */
#include "import/stale_news.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/file_system.h"
#include "app/program_folder.h"
#include "database/key_listing.h"

namespace {

std::string KeptPath() { return DataFolder() + "NEWS.CUT"; }

}  // namespace

int KeptFinalResultsDate() {
  std::string text;
  if (!ReadWholeFile(KeptPath(), text)) return 0;
  // Text without leading digits reads as 0, the same as no date kept.
  return std::atoi(text.c_str());
}

bool KeepFinalResultsDate(int date) {
  if (date <= KeptFinalResultsDate()) return true;
  if (CreateFolderChain(DataFolder()) && WriteFileAtomically(KeptPath(), std::to_string(date) + "\n")) return true;
  ReportFileProblem(KeptPath(), 0);
  return false;
}

void DeleteStaleNews(int date) {
  const int until = std::max(date, KeptFinalResultsDate());
  if (until <= 0) return;
  for (const char* folder : {"TK", "WH", "WE", "AV", "JC", "TC", "CC", "DM"}) {
    for (const std::string& path : DataFiles(folder, ".DAT")) {
      std::string name = path.substr(path.rfind('/') + 1);
      if (std::atoll(name.c_str()) <= until) fsys::Unlink(path);  // named by its leading digits
    }
  }
  fsys::Unlink(KeptPath());
}
