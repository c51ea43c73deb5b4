/*
 * Formats the text lines around the race card's grids from a race's fields, padding with printf
 * widths so that columns line up byte by byte in CP932. The caption and the header add each part
 * only when its field is known. The footers put the pace in angle brackets, then either furlong
 * laps or, for a track code of 100 or more, a jump race's mile time and the leader's last
 * furlongs. Bet type names come from one static table that OddsLine and the grid-name lookup
 * share.
 */
#include "views/race_card_texts.h"

#include <array>

#include "analysis/base_list.h"
#include "app/format_text.h"
#include "app/number_text.h"
#include "app/sjis.h"
#include "database/race.h"
#include "database/venue_table.h"

namespace {

// The lap loop also stops at the first lap of 0 or below.
constexpr int kShownLaps = 18;

// Minutes and seconds of a time in tenths of a second: "1.34.5".
std::string MinutesSeconds(int tenths) { return Format("%1d.%04.1f", tenths / 600, (tenths % 600) * 0.1); }

// "(晴・良)", "(晴)", "(良)" or "" by what is known.
std::string WeatherGoing(const TResult& race) {
  const std::string& weather = race.WeatherText();
  const std::string& going = race.GoingText();
  if (weather.empty() && going.empty()) return "";
  if (weather.empty()) return "(" + going + ")";
  if (going.empty()) return "(" + weather + ")";
  return "(" + weather + SJ("・") + going + ")";
}

}  // namespace

const std::string& BetTypeName(int type) {
  static const std::array<const std::string*, 8> names = {
      &SJ("単勝"), &SJ("複勝"), &SJ("枠連"),   &SJ("馬連"),
      &SJ("ワイド"), &SJ("馬単"), &SJ("３連複"), &SJ("３連単"),
  };
  // An out-of-range type returns a reference to a static empty string, so the returned reference
  // stays valid for every type.
  static const std::string none;
  return type >= 0 && type < 8 ? *names[static_cast<std::size_t>(type)] : none;
}

std::string RaceCardCaption(const std::string& format, int number, const TResult& race) {
  // With an empty format the text starts with the space before the year.
  std::string text = format.empty() ? std::string() : Format(format.c_str(), number);
  AppendFormat(text, " %04d", race.GetYear());
  if (race.GetMonth() > 0) AppendFormat(text, "/%02d/%02d", race.GetMonth(), race.GetDay());
  AppendFormat(text, " %s", VenueName(race.GetVenue(), 8).c_str());
  if (race.GetRaceNo() > 0) AppendFormat(text, "%s%s", TwoColumnNumber(race.GetRaceNo()).c_str(), SJ("Ｒ").c_str());
  if (!race.RaceName().empty()) AppendFormat(text, " %s", race.RaceName().c_str());
  // Grades of 2 or less get no bracketed grade.
  if (race.Grade() > 2) AppendFormat(text, "%s%s%s", SJ("（").c_str(), race.GradeLongText().c_str(), SJ("）").c_str());
  return text;
}

std::string RaceCardHeader(const TResult& race) {
  std::string text = Format("%-9s%-13s%-18s%-7s%-12s", race.AgeClassText().c_str(), race.SymbolText().c_str(),
                            race.ClassConditionText(0).c_str(), race.WeightTypeText().c_str(),
                            race.TrackText().c_str());
  // Six spaces match the width of "%4d" plus the two-byte ｍ, so the columns after it stay in
  // place.
  text += race.Distance() != 0 ? Format("%4d", race.Distance()) + SJ("ｍ") : std::string(6, ' ');
  const std::string weatherGoing = WeatherGoing(race);
  if (!weatherGoing.empty()) AppendFormat(text, "%-10s", weatherGoing.c_str());
  // StartTime is HHMM, so 1545 prints "[15:45]".
  if (race.StartTime() > 0) AppendFormat(text, "[%02d:%02d]", race.StartTime() / 100, race.StartTime() % 100);
  return text;
}

// %f prints six decimals, for example "<1.250000>".
std::string PaceText(double pace) { return pace > 0 ? Format("<%f>", pace) : std::string(); }

// "%4s" turns a missing pace into four spaces.
std::string CardFooter(const TRace& race) { return Format("%4s", PaceText(race.ExpectedPace()).c_str()); }

std::string ResultFooter(const TResult& race) {
  std::string text = Format("%4s", PaceText(PaceFactor(race)).c_str());
  if (race.Track() >= 100) {
    // A jump race has no furlong laps: its mile time and the leader's last
    // furlongs tell the pace.
    const int mile = race.JumpMileTime();
    // When neither the mile time nor the leader's last four furlongs is above 0, only the pace is
    // shown.
    if (mile <= 0 && race.LeaderLastFurlongs(4) <= 0) return text;
    // For example, 1345 gives 1 * 600 + 345 = 945 tenths.
    const int mileTenths = mile / 1000 * 600 + mile % 1000;  // stored as MSST
    text += " " + SJ("１マイル通過 : ") + MinutesSeconds(mileTenths) + " ";
    text += SJ("上がり４Ｆ／３Ｆ : ") +
            Format("%4.1f-%4.1f", race.LeaderLastFurlongs(4) * 0.1, race.LeaderLastFurlongs(3) * 0.1);
    return text;
  }
  // A flat race without a first lap shows only the pace.
  if (race.Lap(0) <= 0) return text;
  text += " ";
  for (int i = 0; i < kShownLaps && race.Lap(i) > 0; ++i) {
    if (i > 0) text += "-";
    // Laps are in tenths, so 121 prints "12.1".
    AppendFormat(text, "%4.1f", race.Lap(i) * 0.1);
  }
  return text;
}

std::string OddsLine(const TRace& race, int type) {
  const std::string label = race.OddsTimeText();
  // Without an odds time label the line is just the bet type's name.
  return label.empty() ? BetTypeName(type) : BetTypeName(type) + " " + label;
}
