// Fuzz target import: one feed file through a full setup: converters, rebuild, indexes.
//
// The import: a full setup from a feed whose one file (FEED/RACE/<timestamp>
// .jvd) is the input, through the local JV-Link, the converters, the
// staging files, the database rebuild and the index rebuild; then the races
// the rebuilt indexes list are read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "database/key_listing.h"
#include "database/race_reader.h"
#include "fuzz_support.h"
#include "import/import_run.h"
#include "import/jvlink_settings.h"
#include "import/local_jvlink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  WriteJVLinkSetting(jvlink_ini::kServiceKey, "FUZZ");
  WriteHomeFile("JVFEED/RACE/20240105120000.jvd", std::string_view(reinterpret_cast<const char*>(data), size));
  {
    TLocalJVLink link;
    TQuietRunView view;
    TImportRun run(link, view, 11);
    run.Run();
  }
  int read = 0;
  for (const TKeyInfo& key : ListKeys(kAllStoredRaces, kJraRaces)) {
    if (++read > 6) break;
    ReadRace(key);
  }
  return 0;
}
