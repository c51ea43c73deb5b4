// Fuzz target persons: person masters KS, CH, BR, BN (bundle).
//
// Person masters (KS jockeys, CH trainers, BR breeders, BN owners) looked
// up by the codes their records carry and shown as the person window shows
// them. The input is a bundle (fuzz_support.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/fixed_field.h"
#include "database/person_master_data.h"
#include "fuzz_support.h"
#include "views/person_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  std::vector<TBundleFile> files = WriteBundle(data, size);
  for (int kind = kJockeyMaster; kind <= kOwnerMaster; ++kind) {
    const std::string name = PersonMasterFileName(kind);
    const auto length = static_cast<std::size_t>(PersonMasterRecordLength(kind));
    int asked = 0;
    for (const TBundleFile& file : files) {
      if (file.path != name) continue;
      for (std::string_view record : Records(file.bytes, length)) {
        if (++asked > 20) break;
        const int code = ParseFixedField(record.substr(11, kind == kBreederMaster ? 8 : kind == kOwnerMaster ? 6 : 5));
        TPersonMasterData person = LookUpPersonMaster(kind, code);
        PersonDataLines(person);
        PersonDataLines(TPersonMasterData::FromRecord(kind, record.data()));
      }
    }
    PersonDataLines(LookUpPersonMaster(kind, 1));
  }
  return 0;
}
