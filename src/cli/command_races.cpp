// mizunara-cli races and race: the race lists and one race of the database.
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <array>
#include <string>

#include "app/number_text.h"
#include "app/sjis.h"
#include "cli/command.h"
#include "cli/cli_text.h"
#include "cli/table_text.h"
#include "database/key_listing.h"
#include "database/race_cache.h"
#include "database/race_reader.h"
#include "database/result_info.h"
#include "database/venue_table.h"
#include "views/race_list.h"
#include "views/race_list_row.h"

namespace {

// Values are accepted only within plus or minus 1e9, so the cast to int cannot overflow. Empty
// text and trailing characters, as in "12a", are refused.
bool ParseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < -1000000000L || v > 1000000000L) return false;
  value = static_cast<int>(v);
  return true;
}

// "m:ss.s" of a time in tenths.
std::string TimeText(int tenths) {
  // A zero or negative time gives an empty cell.
  if (tenths <= 0) return "";
  // For example, 1234 tenths gives 1234/600 = 2 minutes, 123 % 60 = 3 seconds and 4 tenths, which
  // prints "2:03.4".
  return Format("%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

// The bet names are UTF-8 and are indexed by `pay.Type & 7`.
const char* const kBetNames[8] = {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"};

}  // namespace

int RunRaces(const std::vector<std::string>& args) {
  int kind = 0, region = kJraRaces, key = 0;
  bool haveKind = false, haveKey = false, tsv = false;
  // --tsv is the only option without a value; every other argument takes the next one as its
  // value. The value is checked as a number before the option name, so "--foo x" reports a bad
  // number while "--foo 5" reports an unknown option.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--tsv") {
      tsv = true;
      continue;
    }
    if (i + 1 >= args.size()) return UsageError("races: " + args[i] + " needs a value (try races --help)");
    const std::string& value = args[++i];
    int n = 0;
    if (!ParseInt(value, n)) return UsageError("races: " + args[i - 1] + " takes a number, not \"" + value + "\"");
    if (args[i - 1] == "--kind") {
      kind = n;
      haveKind = true;
    } else if (args[i - 1] == "--region") {
      region = n;
    } else if (args[i - 1] == "--key") {
      key = n;
      haveKey = true;
    } else {
      return UsageError("races: unknown option " + args[i - 1] + " (try races --help)");
    }
  }
  if (!haveKind) return UsageError("races needs --kind (try races --help)");
  // The tens digit is the source and the units digit is the level. For example, 25 gives source 2
  // and level 5, while 7, 47 and -25 are refused.
  if (kind / 10 < 1 || kind / 10 > 4 || kind % 10 < 1 || kind % 10 > 6) {
    return UsageError("races: --kind takes a two-digit kind: source 1-4, level 1-6 (e.g. 25, 15, 23, 45)");
  }
  if (region != kJraRaces && region != kOtherRaces) {
    return UsageError("races: --region takes 1 (JRA races) or 2 (local and overseas races)");
  }
  // The keys and races as the race list window shows them.
  TRaceList list(kind, region);
  // `keys` refers into `list` and is valid only while `list` lives.
  const std::vector<TKeyInfo>& keys = list.Keys();
  // This check runs after the list is built, but before anything is printed.
  if (haveKey && key < 1) return UsageError("races: --key takes a key number from 1 (list them without --key)");
  if (!haveKey) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Keys are numbered from 1 and padded to 4 columns unless tab-separated output was asked
      // for.
      rows.push_back({tsv ? Format("%zu", i + 1) : Format("%4zu", i + 1), keys[i].Label(true)});
    }
    Put(TableText(rows, tsv));
    // An empty key list still exits 0; the note goes to stderr, so stdout keeps only the table.
    if (keys.empty()) std::fprintf(stderr, "no keys of kind %d in the database\n", kind);
    return 0;
  }
  if (key < 1 || key > static_cast<int>(keys.size())) {
    std::fprintf(stderr, "mizunara-cli races: no key %d (there are %zu; list them without --key)\n", key, keys.size());
    return 1;
  }
  // `Show` takes a 0-based index, so the user's 1-based key is lowered by one.
  list.Show(key - 1);
  std::vector<std::vector<std::string>> rows;
  // The header row comes first; each race row has the same `kRaceListColumns` cells.
  rows.emplace_back(RaceListCaptions().begin(), RaceListCaptions().end());
  for (const TRace& race : list.Races()) {
    const std::array<std::string, kRaceListColumns> row = RaceListRow(race);
    rows.emplace_back(row.begin(), row.end());
  }
  // The key label is printed only for aligned output, so TSV output stays just the header and the
  // rows.
  if (!tsv) Put(keys[static_cast<std::size_t>(key - 1)].Label(true) + "\n");
  Put(TableText(rows, tsv));
  return 0;
}

int RunRace(const std::vector<std::string>& args) {
  // Only the length of the key is checked here, not its characters.
  if (args.size() != 1 || args[0].size() != 16) return UsageError("race takes one 16-character race key YYYYMMDDJJKKNNRR");
  TRaceID id;
  id.SetRaceKey(std::string_view(args[0]));
  // Through the race cache, which applies the day's latest news.
  TResult race = _CacheList != nullptr ? TResult(_CacheList->Race(id)) : ReadRace(id);
  // A `Year` of 0 is taken as "no such race".
  if (race.Year == 0) {
    std::fprintf(stderr, "mizunara-cli race: no race %s in the database\n", args[0].c_str());
    return 1;
  }
  Put(race.RaceKey() + "  " + race.RaceName() + "\n");
  Put(Format("%04d/%02d/%02d", race.Year, race.Month, race.Day) + "(" + race.WeekdayText() + ") " +
      VenueName(race.Venue, 8) + " " + std::to_string(race.Meeting) + SJ("回") + std::to_string(race.MeetingDay) +
      SJ("日") + " " + std::to_string(race.RaceNo) + "R  " + race.GradeLongText() + " " + race.AgeClassText() +
      " " + race.ClassConditionText(0) + " " + race.SymbolText() + " " + race.WeightTypeText() + "\n");
  Put(race.TrackText() + " " + std::to_string(race.Distance()) + "m  " + race.WeatherText() + " " + race.GoingText() +
      Format("  %02d:%02d", race.StartTime() / 100, race.StartTime() % 100) +
      Format(SJ("  登録%d頭 出走%d頭 完走%d頭").c_str(), race.Registered(), race.Starters(), race.Finishers()) + "\n");
  Put(SJ(" 着 枠 馬番 馬名                 性齢 斤量   騎手         調教師       馬体重 タイム   着差   通過         上り  単勝  人気") +
      "\n");
  std::vector<TResultInfo> runners = race.Runners();
  // Runners are put in horse-number order; the stable sort keeps the stored order among ties.
  std::stable_sort(runners.begin(), runners.end(), HorseNumberLess);
  for (const TResultInfo& r : runners) {
    // A runner without a finishing position shows its abnormality text in the 3-character position
    // column instead.
    std::string position = r.Position() > 0 ? Format("%3d", r.Position()) : Format("%3s", r.AbnormalityText(4).c_str());
    std::string corners;
    for (int c = 0; c < 4; ++c) {
      // Zero corners are skipped and the rest are joined with "-"; for example, 3, 0, 5 and 4 give
      // "3-5-4".
      if (r.Corner(c) > 0) corners += (corners.empty() ? "" : "-") + std::to_string(r.Corner(c));
    }
    // The last furlongs and the odds are stored in tenths: 345 prints "34.5" and 23 prints "2.3".
    // A value of 0 leaves the cell empty.
    std::string last = r.LastFurlongs(0) > 0 ? Format("%d.%d", r.LastFurlongs(0) / 10, r.LastFurlongs(0) % 10) : "";
    std::string odds = r.Odds() > 0 ? Format("%d.%d", r.Odds() / 10, r.Odds() % 10) : "";
    Put(position + Format(" %2d %4d ", r.Frame(), r.HorseNo()) + Format("%-20s", r.HorseName().c_str()) + " " +
        r.SexText() + std::to_string(r.Age()) + " " + Format("%5s", r.CarriedText().c_str()) + "  " +
        Format("%-12s", r.JockeyName(0).c_str()) + " " + Format("%-12s", r.TrainerName(0).c_str()) + " " +
        Format("%5d", r.BodyWeight()) + "  " + Format("%-7s", TimeText(r.Time()).c_str()) + " " +
        Format("%-6s", r.MarginText().c_str()) + " " + Format("%-12s", corners.c_str()) + " " +
        Format("%5s", last.c_str()) + " " + Format("%5s", odds.c_str()) + " " + Format("%4d", r.Popularity()) + "\n");
  }
  if (!race.Payouts().empty()) {
    Put(SJ("払戻") + "\n");
    for (const TPayData& pay : race.Payouts()) {
      std::string numbers;
      for (int i = 0; i < 3; ++i) {
        // Zero horse numbers are skipped. Types 5 (馬単) and 7 (３連単) join the numbers with "→", as
        // in "3→7→12"; the other types use "-".
        if (pay.No[static_cast<std::size_t>(i)] == 0) continue;
        if (!numbers.empty()) numbers += pay.Type == 5 || pay.Type == 7 ? "→" : "-";
        numbers += std::to_string(pay.No[static_cast<std::size_t>(i)]);
      }
      // The name and the numbers are built in UTF-8 and converted to Shift-JIS to match the other
      // output texts. `& 7` keeps the index within the 8 names.
      Put(Utf8ToSjis(std::string("  ") + kBetNames[pay.Type & 7] + " ") + Utf8ToSjis(numbers) +
          Format("  %d", pay.Payout) + SJ("円") + "\n");
    }
  }
  return 0;
}
