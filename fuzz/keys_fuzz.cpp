// Fuzz target keys: key listings TK, RA/*.IDX, YS and the races under the keys (bundle).
//
// Key listings of the race list: special registrations (TK), race indexes
// (RA/*.IDX) and the schedule (YS) listed for every kind, ordered as the
// window orders them, and the races under each key read (through their
// meeting files where the key asks for them). The input is a bundle
// (fuzz_support.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "database/key_listing.h"
#include "database/race_reader.h"
#include "fuzz_support.h"
#include "views/race_list_keys.h"
#include "views/race_list_row.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  WriteBundle(data, size);
  int racesAsked = 0;
  for (int source = 1; source <= 4; ++source) {
    for (int level = 1; level <= 6; ++level) {
      const int kind = source * 10 + level;
      for (int filter : {kJraRaces, kOtherRaces}) {
        if (source != 2 && filter == kOtherRaces) continue;
        std::vector<TKeyInfo> keys = OrderRaceListKeys(ListKeys(kind, filter), kind);
        RaceListTree(keys);
        RaceListCaption(kind);
        for (std::size_t i = 0; i < keys.size() && racesAsked < 30; i += std::max<std::size_t>(1, keys.size() / 4)) {
          ++racesAsked;
          for (const TRace& race : RacesOfKey(keys[i])) RaceListRow(race);
        }
      }
    }
  }
  ListKeys(kAllStoredRaces, kJraRaces);
  return 0;
}
