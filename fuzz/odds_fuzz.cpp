// Fuzz target odds: odds O1-O6, votes H1, H6 and KOL files through the odds list (bundle).
//
// Odds and vote files (O1-O6, H1 and H6 of a meeting) and KOL files
// (KOL/<date>.DAT) read through the odds list, for the races their records
// name, for every bet type; the KOL files also as the KOL import reads
// them. The input is a bundle (fuzz_support.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "analysis/odds_list.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "database/jv_records.h"
#include "database/race_reader.h"
#include "fuzz_support.h"
#include "import/kol_files.h"

namespace {

void AskEveryOdds(const TResult& race) {
  _OddsList->GetRaceOdds(race);
  _OddsList->OddsKind(race);
  _OddsList->OddsTime(race);
  for (int which = 0; which < 2; ++which) {
    for (int a = 1; a <= 18; ++a) {
      _OddsList->GetOdds(race, 0, a, which);
      _OddsList->GetOdds(race, 1, a, which);
      for (int b = a + 1; b <= 18; ++b) {
        if (b <= 8) _OddsList->GetOdds(race, 2, a * 100 + b, which);
        _OddsList->GetOdds(race, 3, a * 100 + b, which);
        _OddsList->GetOdds(race, 4, a * 100 + b, which);
        _OddsList->GetOdds(race, 5, a * 100 + b, which);
        _OddsList->GetOdds(race, 5, b * 100 + a, which);
        _OddsList->GetOdds(race, 9, a * 100 + b, which);
        for (int c = b + 1; c <= 6; ++c) {
          _OddsList->GetOdds(race, 6, (a * 100 + b) * 100 + c, which);
          _OddsList->GetOdds(race, 7, (c * 100 + a) * 100 + b, which);
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  WriteInteger(ini::kInPut, ini::kKol, 1);
  std::set<TRaceID> races;
  std::set<int> kolDates;
  for (const TBundleFile& file : WriteBundle(data, size)) {
    if (file.path.rfind("KOL/", 0) == 0) {
      for (std::string_view record : Records(file.bytes, jv::kol::kLength)) {
        if (races.size() < 3) races.insert(KolRaceID(record));
      }
      kolDates.insert(std::atoi(file.path.c_str() + 4));
      continue;
    }
    const bool o1 = file.path.rfind("O1/", 0) == 0, h1 = file.path.rfind("H1/", 0) == 0;
    if (!o1 && !h1) continue;
    for (std::string_view record : Records(file.bytes, o1 ? jv::o1::kLength : jv::h1::kLength)) {
      TRaceID race;
      race.SetRaceKey(record.substr(jv::kRaceKey.offset, jv::kRaceKey.length));
      if (races.size() < 3) races.insert(race);
    }
  }
  for (const TRaceID& id : races) {
    TResult race = ReadRace(id);
    if (race.Year == 0) static_cast<TRaceID&>(race) = id;
    AskEveryOdds(race);
  }
  for (int date : kolDates) {
    TKolSet set;
    ReadKolFile(date, set);
  }
  for (int source : {kVoteOdds, kAnnouncedOdds, kPredictedOdds}) _OddsList->ClearOdds(source);
  for (const TRaceID& id : races) _OddsList->GetRaceOdds(id);
  return 0;
}
