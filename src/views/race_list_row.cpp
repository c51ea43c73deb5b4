/*
 * Turns a race result into the twelve fixed-width CP932 texts of its row in the race list.
 * RaceListRow asks RaceListCell for each column in turn, and column numbers follow the order of
 * RaceListCaptions, so a column added to one must be added to the other.
 */
#include "views/race_list_row.h"

#include "app/format_text.h"
#include "app/number_text.h"
#include "app/sjis.h"
#include "database/venue_table.h"

namespace {

constexpr int kLastJraVenue = 10;

std::string MeetingText(const TResult& race) {
  // Venues 1 to 10 show meeting, a four-wide name and the day: meeting 5, day 11 gives "5", the
  // name, then "B".
  if (race.Venue >= 1 && race.Venue <= kLastJraVenue) {
    // The day of the meeting as one hexadecimal digit: days 10 to 12 are A to C.
    return Format("%1d%4s%1X", race.Meeting, VenueName(race.Venue, 4).c_str(),
                  static_cast<unsigned>(race.MeetingDay));
  }
  // Other venues use their six-wide name when it is exactly six bytes, otherwise the four-wide
  // name padded with a space on each side, keeping the cell six wide.
  const std::string& six = VenueName(race.Venue, 6);
  return six.size() == 6 ? Format("%6s", six.c_str()) : Format(" %4s ", VenueName(race.Venue, 4).c_str());
}

std::string NameText(const TResult& race) {
  std::string name = race.ShortName(20);
  if (race.Grade() >= 3 && race.Grade() <= 10) name += SJ("（") + race.GradeShortText() + SJ("）");
  // An empty name becomes one space, so the cell is never empty.
  return name.empty() ? " " : name;
}

std::string FieldText(const TResult& race) {
  // The registered count is preferred; the starters count is used only when it is 0, and a field
  // of 0 gives an empty cell.
  int field = race.Registered() > 0 ? race.Registered() : race.Starters();
  return field > 0 ? Format("%4d", field) : "";
}

std::string PostTimeText(const TResult& race) {
  // The data kind is tested before the time: a void or cancelled race shows its word even with a
  // post time.
  if (race.DataKind() == 0) return SJ("無 効");
  if (race.DataKind() == 9) return SJ("中 止");
  if (race.StartTime() <= 0) return "";
  // The post time is HHMM: 1340 gives "13:40".
  return Format("%02d:%02d", race.StartTime() / 100, race.StartTime() % 100);
}

}  // namespace

const std::array<std::string, kRaceListColumns>& RaceListCaptions() {
  static const std::array<std::string, kRaceListColumns> captions = {
      SJ("年月日"), SJ("開催"), SJ("Ｒ"), SJ("競走名"), SJ("種別"), SJ("条件"),
      SJ("重量"),   SJ("コース"), SJ("状"), SJ("頭数"), SJ("発走"), SJ("天候"),
  };
  return captions;
}

std::string RaceListCell(const TResult& race, int column) {
  switch (column) {
    // The last six digits of the date number: 20240602 gives "240602".
    case 0: return Format("%06d", race.DateNumber() % 1000000);
    case 1: return MeetingText(race);
    case 2: return TwoColumnNumber(race.RaceNo);
    case 3: return NameText(race);
    case 4: return race.AgeClassText();
    case 5: return race.ClassConditionText(0);
    case 6: return race.WeightTypeText();
    case 7: return Format("%1s%4d", race.TrackLetter(true).c_str(), race.Distance());
    case 8: return race.GoingText();
    case 9: return FieldText(race);
    case 10: return PostTimeText(race);
    case 11: return race.WeatherText();
    default: return "";
  }
}

std::array<std::string, kRaceListColumns> RaceListRow(const TResult& race) {
  std::array<std::string, kRaceListColumns> row;
  for (int column = 0; column < kRaceListColumns; ++column) {
    row[static_cast<std::size_t>(column)] = RaceListCell(race, column);
  }
  return row;
}
