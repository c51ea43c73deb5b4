// Fuzz target meetings: meeting files RA, SE, HR through the database reader (bundle).
//
// Meeting files (RA races, SE runners, HR payouts) read through the
// database reader and the race cache, and shown as the race list and the
// race card show them. The input is a bundle (fuzz_support.h); the races
// asked for are those its RA files name.
#include <cstddef>
#include <cstdint>
#include <set>

#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/meeting_files.h"
#include "database/race_cache.h"
#include "database/race_reader.h"
#include "fuzz_support.h"
#include "views/race_card_texts.h"
#include "views/race_list_row.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetFuzzHome();
  std::set<TRaceID> races;
  for (const TBundleFile& file : WriteBundle(data, size)) {
    if (file.path.rfind("RA/", 0) != 0) continue;
    for (std::string_view record : Records(file.bytes, jv::ra::kLength)) {
      TRaceID race;
      race.SetRaceKey(record.substr(jv::kRaceKey.offset, jv::kRaceKey.length));
      if (races.size() < 40) races.insert(race);
    }
  }
  // Each meeting read whole once, then a few of its races one by one.
  std::set<int> meetings;
  int asked = 0;
  for (const TRaceID& race : races) {
    if (meetings.insert(MeetingFileNumber(race)).second && meetings.size() <= 3) {
      TMeetingFiles meeting(race);
      const std::size_t at = meeting.Find(race);
      if (meeting.Count() > 0) meeting.BuildDay(at < meeting.Count() ? at : 0);
      meeting.BuildAll();
      LoadMeeting(race, true);
    }
    if (++asked > 6) continue;
    TResult result = ReadRace(race);
    RaceListRow(result);
    RaceCardHeader(result);
    ResultFooter(result);
    CardFooter(TRace(result));
    for (int type = 0; type < 8; ++type) OddsLine(TRace(result), type);
    RaceListRow(_CacheList->Race(race));
  }
  return 0;
}
