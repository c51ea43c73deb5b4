// Fuzz target kol_archive: one LZH archive through the KOL import.
//
// KOL archives: the input is an LZH archive, imported as the KOL import
// imports it (extraction into its own folder, kol_ods.kd2 merged into the
// KOL files, the archive moved into DONE); the KOL files written are read
// back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/program_folder.h"
#include "fuzz_support.h"
#include "import/kol_files.h"
#include "import/kol_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  WriteHomeFile("KOLIN/KOL.lzh", std::string_view(reinterpret_cast<const char*>(data), size));
  TQuietRunView view;
  TKolImport import(view);
  TKolArchiveOutcome outcome = import.ImportArchive(ProgramFolder() + "KOLIN/KOL.lzh");
  for (int date : outcome.dates) {
    TKolSet set;
    ReadKolFile(date, set);
  }
  return 0;
}
