/*
 * Builds a sample race from a race key: TRaceID parses the key, and its date, venue, meeting, day
 * and race number are copied, with characters 8–9 kept as venueCode text.
 */
#include "support/sample_race_of_key.h"

#include <string_view>

#include "database/race_id.h"

sample::TRace SampleRaceOfKey(const std::string& key) {
  TRaceID id;
  id.SetRaceKey(std::string_view(key));
  sample::TRace race;
  race.key = key;
  race.date = id.DateNumber();
  race.venue = id.Venue;
  race.venueCode = key.substr(8, 2);
  race.meeting = id.Meeting;
  race.meetingDay = id.MeetingDay;
  race.raceNo = id.RaceNo;
  return race;
}
