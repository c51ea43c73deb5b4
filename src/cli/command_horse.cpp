// mizunara-cli horse: one horse of the database with its pedigree, people,
// earnings and every run, the runs as the horse window's grid shows them.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/sjis.h"
#include "cli/command.h"
#include "cli/cli_text.h"
#include "cli/table_text.h"
#include "database/horse.h"
#include "database/horse_reader.h"
#include "views/horse_data.h"

int RunHorse(const std::vector<std::string>& args);

namespace {

// The grid of runs of the horse window, its header and rows: tab-separated,
// or in aligned columns.
void PutRunGrid(THorse horse, bool tsv) {
  // Builds the horse window's data for this one horse with an empty race (kSingleHorse), then
  // copies its grid into rows with the captions first.
  std::vector<THorse> horses;
  horses.push_back(std::move(horse));
  THorseData data(TRace(), kSingleHorse, 0, std::move(horses));
  const TCardGrid& grid = data.Grid();
  std::vector<std::vector<std::string>> rows(1);
  for (int column = 0; column < grid.Columns(); ++column) rows[0].push_back(grid.Caption(column));
  for (int row = 0; row < grid.Rows(); ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int column = 0; column < grid.Columns(); ++column) cells.push_back(grid.Text(row, column));
  }
  Put(TableText(rows, tsv));
}

int CurrentYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills a local-time tm, whose tm_year counts years from 1900.
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

int RunHorse(const std::vector<std::string>& args) {
  // The arguments must be exactly the number, or the number and --tsv; anything else is a usage
  // error.
  const bool tsv = args.size() == 2 && args[1] == "--tsv";
  if ((args.size() != 1 && !tsv) || args[0].size() != 10 ||
      args[0].find_first_not_of("0123456789") != std::string::npos) {
    return UsageError("horse takes one 10-digit registration number (e.g. 2021100001), then --tsv");
  }
  const int id = std::atoi(args[0].c_str());
  THorse horse = ReadHorse(id, true);
  // HorseID 0 marks a horse that was not found.
  if (horse.HorseID() == 0) {
    std::fprintf(stderr, "mizunara-cli horse: no horse %s in the database\n", args[0].c_str());
    return 1;
  }
  // All runs are prepared before either output, because both print the run grid.
  horse.PreparePastRuns(kAllRuns);
  if (tsv) {
    PutRunGrid(std::move(horse), true);
    return 0;
  }
  const THorse::THorse_Data& d = horse.Data();

  // The age in the current calendar year, left blank when AgeIn gives 0 or less.
  std::string age = horse.AgeIn(CurrentYear()) > 0 ? std::to_string(horse.AgeIn(CurrentYear())) : "";
  Put(Format("%010d  ", horse.HorseID()) + horse.HorseName() + " " + horse.HorseMarkText() + " " +
      horse.SexText() + age + "  " + d.KanaName + "  " + d.LatinName + "\n");
  Put(SJ("父　：") + horse.AncestorName(0) + "\n");
  Put(SJ("母　：") + horse.AncestorName(1) + "\n");
  Put(SJ("母父：") + horse.AncestorName(4) + "\n");
  Put(SJ("母母：") + horse.AncestorName(5) + "\n");
  std::string birth;
  // BirthDate is YYYYMMDD. A zero date prints nothing, and a date without month and day prints the
  // year alone; for example, 20190000 gives "2019年".
  if (d.BirthDate > 0) {
    birth = Format("%4d", d.BirthDate / 10000) + SJ("年");
    if (d.BirthDate % 10000 > 0) {
      birth += Format("%2d", d.BirthDate / 100 % 100) + SJ("月") + Format("%2d", d.BirthDate % 100) + SJ("日");
    }
  }
  Put(SJ("生年月日：") + birth + "  " + SJ("毛色：") + horse.CoatText() + "  " + SJ("産地：") + d.Area + "\n");
  Put(SJ("調教師：") + horse.TrainerName(0) + "\n");
  Put(SJ("生産者：") + horse.BreederName() + "\n");
  Put(SJ("馬主　：") + horse.OwnerName() + "\n");
  const char* const kinds[3] = {"本賞金", "付加賞金", "収得賞金"};
  for (int kind = 0; kind < 3; ++kind) {
    // Each kind of prize is printed for flat (0) and jump (1) races after dividing by 100. For
    // example, a sum of 12345 shows as 123.
    Put(RightColumn(Utf8ToSjis(kinds[kind]), 8) + SJ("：平地：") + Format("%7d", horse.PrizeSum(kind, 0) / 100) +
        SJ("万円 障害：") + Format("%7d", horse.PrizeSum(kind, 1) / 100) + SJ("万円") + "\n");
  }
  Put("\n");
  // The text form ends with the run grid in aligned columns rather than tab-separated.
  PutRunGrid(std::move(horse), false);
  return 0;
}
