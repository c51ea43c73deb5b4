// Fuzz target horses: horse masters, indexes and past runs through the horse reader (bundle).
//
// Horses with their past runs: masters (UM, SK, breeding horses HN), the
// horse and foal indexes and the runs-by-horse index, read by the numbers
// the master records carry and as the runners of the races the RA files
// name, then shown as the horse window shows them. The input is a bundle
// (fuzz_support.h).
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

#include "app/fixed_field.h"
#include "database/horse_reader.h"
#include "database/jv_records.h"
#include "database/race_reader.h"
#include "fuzz_support.h"
#include "views/horse_data.h"

namespace {

void ShowHorses(const TResult& opening, std::vector<THorse> horses) {
  if (horses.empty()) return;
  THorseData window(TRace(opening), 0, 0, std::move(horses));
  for (std::size_t h = 0; h < window.Horses().size() && h < 4; ++h) {
    window.Caption();
    window.Particulars();
    TCardGrid& grid = window.Grid();
    for (int row = 0; row < grid.Rows() && row < 30; ++row) {
      for (int column = 0; column < grid.Columns(); ++column) {
        grid.Text(row, column);
        grid.Colours(row, column);
      }
    }
    if (!window.Horses().empty()) window.RunRaces(window.OpeningRow());
    window.Move(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  std::set<int> horseIDs;
  std::set<TRaceID> races;
  for (const TBundleFile& file : WriteBundle(data, size)) {
    if (file.path.rfind("UM/", 0) == 0 || file.path.rfind("SK/", 0) == 0) {
      const bool um = file.path[0] == 'U';
      for (std::string_view record : Records(file.bytes, um ? jv::um::kLength : jv::sk::kLength)) {
        if (horseIDs.size() >= 8) break;
        horseIDs.insert(ParseFixedField(record.substr(um ? jv::um::kHorseID.offset : jv::sk::kHorseID.offset, 10)));
      }
    } else if (file.path.rfind("RA/", 0) == 0 && file.path.size() > 8 && file.path.find(".DAT") != std::string::npos) {
      for (std::string_view record : Records(file.bytes, jv::ra::kLength)) {
        if (races.size() >= 3) break;
        TRaceID race;
        race.SetRaceKey(record.substr(jv::kRaceKey.offset, jv::kRaceKey.length));
        races.insert(race);
      }
    }
  }
  for (int horseID : horseIDs) {
    ReadHorse(horseID, true);
    ReadPastRuns(horseID, 0);
    THorse horse = ReadHorseWithRuns(horseID);
    for (int ancestor = 0; ancestor < 14; ++ancestor) AncestorHorseID(horse, ancestor);
    ShowHorses(TResult(), {horse});
  }
  for (const TRaceID& id : races) {
    TResult race = ReadRace(id);
    RunnersAsHorses(race, true, false);
    ShowHorses(race, RunnersAsHorses(race, true, true));
  }
  return 0;
}
