// export --sqlite: the sample database written into an SQLite file and
// read back with SQLite: the rows are the stored records, a race reads as
// `race` shows it, the predictions are whole, and a second export changes
// only what changed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/process_objects.h"
#include "analysis/score_race.h"
#include "app/front_end.h"
#include "cli_run.h"
#include "database/horse_reader.h"
#include "database/jv_records.h"
#include "database/race.h"
#include "database/race_cache.h"
#include "export/sqlite_database.h"
#include "export/sqlite_export.h"
#include "support/sample_database.h"
#include "support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// The last months of the sample world: settled races and, at the end, the
// race cards of the last weekend.
constexpr int kFrom = 20241001;
// kRange must name the same dates as kFrom and kTo, since the exported row counts are compared
// with records counted in this range.
constexpr int kTo = 20241231;
const std::string kRange = " --from 20241001 --to 20241231";

// Reads the whole file as bytes, both for counting records and for byte-for-byte comparison of
// exports.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The records of a folder's files whose race date (bytes 11-18) lies in the
// range.
long long RecordsInRange(const fs::path& folder, std::size_t length) {
  // Records have a fixed length, so the loop steps by it and a trailing piece shorter than a
  // record is not counted. The date starts at offset 11 and is eight digits long; std::stoi throws
  // if those bytes do not begin with a number.
  long long count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".DAT") continue;
    const std::string data = ReadBytes(entry.path());
    for (std::size_t at = 0; at + length <= data.size(); at += length) {
      const int date = std::stoi(data.substr(at + 11, 8));
      if (date >= kFrom && date <= kTo) ++count;
    }
  }
  return count;
}

// The records of the files of a folder (or one file).
long long Records(const fs::path& path, std::size_t length) {
  // Counts by file size: a file gives size / length rounded down, a missing path gives 0, and a
  // folder adds up its .DAT files.
  if (!fs::is_directory(path)) return fs::exists(path) ? static_cast<long long>(fs::file_size(path) / length) : 0;
  long long count = 0;
  for (const auto& entry : fs::directory_iterator(path)) {
    if (entry.path().extension() == ".DAT") count += static_cast<long long>(fs::file_size(entry.path()) / length);
  }
  return count;
}

std::int64_t Count(TSqliteDatabase& db, const std::string& table) {
  // The table name is pasted into the SQL, so only the test's own table names go here.
  return db.QueryInteger("SELECT count(*) FROM " + table);
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  // Splits on whitespace, as the column checks below split a line printed by `race`.
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Tenths(double value) {
  // Rounds to tenths and prints the integer part and one digit: 12.34 gives 123 and "12.3".
  const long tenths = std::lround(value * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// "m:ss.s", as `race` prints a time.
std::string TimeText(double seconds) {
  // Rounds to tenths, then splits into minutes, seconds and tenths: 92.46 s gives 925 tenths, 925
  // / 600 = 1, 925 / 10 % 60 = 32 and 925 % 10 = 5, so "1:32.5".
  const long tenths = std::lround(seconds * 10);
  char text[64];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

// A run view that asks to stop at its `calls`-th question whether to stop:
// the export asks before every race.
class TStopAfter : public TRunView {
 public:
  // left_ is mutable because Cancelled is const yet counts its calls; with 60 the first 60 calls
  // answer no and the 61st answers yes.
  explicit TStopAfter(int calls) : left_(calls) {}
  void SetStatus(int, const std::string&) override {}
  void SetProgress(int, int, int) override {}
  // Decrements before comparing, so a view made with 0 stops at the first question.
  bool Cancelled() const override { return --left_ < 0; }
  // After Cancel the next question answers yes.
  void Cancel() override { left_ = 0; }

 private:
  mutable int left_;
};

// Every test works on its own copy of the sample database in a temporary program folder and
// exports into export.sqlite there.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleDatabase(home_.path());
    file_ = home_.path() + "export.sqlite";
  }
  TTempHome home_;
  std::string file_;
};

TEST_F(ExportTest, RowsAreTheStoredRecordsAndARaceReadsAsRaceShowsIt) {
  const TRun run = RunCli("export --sqlite " + file_ + kRange);
  ASSERT_EQ(run.status, 0) << run.out;
  TSqliteDatabase db(file_);
  const fs::path data = fs::path(home_.path()) / "DATA";

  // Races and runners are counted only within the date range; the master files of horses, jockeys,
  // trainers, breeders and owners are exported whole.
  EXPECT_EQ(Count(db, "races"), RecordsInRange(data / "RA", jv::ra::kLength));
  EXPECT_EQ(Count(db, "runners"), RecordsInRange(data / "SE", jv::se::kLength));
  EXPECT_EQ(Count(db, "horses"), Records(data / "UM", jv::um::kLength));
  EXPECT_EQ(Count(db, "jockeys"), Records(data / "KS.DAT", jv::ks::kLength));
  EXPECT_EQ(Count(db, "trainers"), Records(data / "CH.DAT", jv::ch::kLength));
  EXPECT_EQ(Count(db, "breeders"), Records(data / "BR.DAT", jv::br::kLength));
  EXPECT_EQ(Count(db, "owners"), Records(data / "BN.DAT", jv::bn::kLength));
  EXPECT_GT(Count(db, "horses"), 0);
  // The pedigree columns and the career counts are filled for at least some rows rather than left
  // NULL everywhere.
  EXPECT_GT(db.QueryInteger("SELECT count(*) FROM horses WHERE sire IS NOT NULL AND dam_sire IS NOT NULL"), 0);
  EXPECT_GT(db.QueryInteger("SELECT count(*) FROM person_counts WHERE period = 'career' AND runs > 0"), 0);

  // Every race the batch run predicts has its predictions, and their win
  // probabilities make one.
  EXPECT_EQ(db.QueryInteger("SELECT count(DISTINCT race_key) FROM predictions"),
            db.QueryInteger("SELECT count(*) FROM races WHERE venue_code <= 10 AND data_kind BETWEEN 2 AND 7"));
  EXPECT_GT(Count(db, "predictions"), 0);
  {
    // Checked within 1e-6 for every race with predictions.
    TSqliteStatement sums(db, "SELECT race_key, sum(win_probability) FROM predictions GROUP BY race_key");
    while (sums.Next()) EXPECT_NEAR(sums.Real(1), 1.0, 1e-6) << sums.Text(0);
  }
  // Exactly one rank-1 horse per predicted race.
  EXPECT_EQ(db.QueryInteger("SELECT count(*) FROM predictions WHERE rank = 1"),
            db.QueryInteger("SELECT count(DISTINCT race_key) FROM predictions"));
  // Bets of type 7 with a positive expected value must appear in the export.
  EXPECT_GT(db.QueryInteger("SELECT count(*) FROM bets WHERE bet_type = 7 AND expected_value > 0"), 0);
  // The races without results (the last weekend's cards) have candidates
  // without payouts.
  EXPECT_GT(db.QueryInteger("SELECT count(*) FROM bets JOIN races USING (race_key) "
                            "WHERE races.data_kind = 2 AND bets.payout_yen IS NULL"),
            0);

  // A settled race: its runners and payouts as `race` prints them.
  const std::string key = db.QueryText(
      "SELECT race_key FROM races WHERE data_kind = 7 AND venue_code <= 10 ORDER BY race_key DESC LIMIT 1");
  // ORDER BY race_key DESC picks the newest settled race whose venue code is 10 or less.
  ASSERT_FALSE(key.empty());
  const TRun race = RunCli("race " + key);
  ASSERT_EQ(race.status, 0) << race.out;
  const std::vector<std::string> lines = Lines(race.out);

  TSqliteStatement runners(db,
                           "SELECT frame, horse_no, horse_name, time_s, win_odds, popularity, position "
                           "FROM runners WHERE race_key = ?1 ORDER BY horse_no");
  runners.Bind(1, key);
  int seen = 0;
  while (runners.Next()) {
    const std::string frame = std::to_string(runners.Integer(0)), no = std::to_string(runners.Integer(1));
    const std::string* line = nullptr;
    for (const std::string& l : lines) {
      const std::vector<std::string> w = Words(l);
      // A runner's line is the one whose second, third and fourth words are its frame, horse
      // number and name; if several match, the last one is kept.
      if (w.size() > 4 && w[1] == frame && w[2] == no && w[3] == runners.Text(2)) line = &l;
    }
    ASSERT_NE(line, nullptr) << "no line of horse " << no << " in\n" << race.out;
    const std::vector<std::string> w = Words(*line);
    // Each column is checked only when it is not NULL: the position as the first word, the time as
    // m:ss.s and the odds to tenths with spaces around them, and the popularity as the last word.
    if (!runners.IsNull(6)) {
      EXPECT_EQ(w[0], std::to_string(runners.Integer(6)));
    }
    if (!runners.IsNull(3)) {
      EXPECT_NE(line->find(" " + TimeText(runners.Real(3)) + " "), std::string::npos) << *line;
    }
    if (!runners.IsNull(4)) {
      EXPECT_NE(line->find(" " + Tenths(runners.Real(4)) + " "), std::string::npos) << *line;
    }
    if (!runners.IsNull(5)) {
      EXPECT_EQ(w.back(), std::to_string(runners.Integer(5)));
    }
    ++seen;
  }
  EXPECT_GT(seen, 1);

  std::vector<std::string> shown;
  bool inPayouts = false;
  // The shown payouts are all lines after the 払戻 heading.
  for (const std::string& l : lines) {
    if (inPayouts) shown.push_back(l);
    if (l == "払戻") inPayouts = true;
  }
  std::vector<std::string> exported;
  TSqliteStatement payouts(db,
                           "SELECT bet, combination, payout_yen FROM payouts WHERE race_key = ?1 "
                           "ORDER BY bet_type, seq");
  payouts.Bind(1, key);
  while (payouts.Next()) {
    // Rebuilds each exported payout as `race` prints it: two spaces, bet, combination, two spaces,
    // yen with 円, ordered by bet type then sequence.
    exported.push_back("  " + payouts.Text(0) + " " + payouts.Text(1) + "  " + std::to_string(payouts.Integer(2)) +
                       "円");
  }
  EXPECT_FALSE(exported.empty());
  EXPECT_EQ(exported, shown);
}

// The predictions of a race, settled or a card, are those the race card
// works out (its horses read with their master records, every candidate
// kept): the win probabilities, and the first candidates of every bet type.
TEST_F(ExportTest, PredictionsAreThoseOfTheRaceCard) {
  // The scoring below runs in this process, so CreateProcessObjects must come before _CacheList is
  // used and DestroyProcessObjects after.
  ASSERT_EQ(RunCli("export --sqlite " + file_ + kRange).status, 0);
  TSqliteDatabase db(file_);
  CreateProcessObjects();
  // Kind 7 is a settled race and kind 2 a race card; the newest predicted race of each is checked.
  for (int kind : {7, 2}) {
    const std::string key = db.QueryText("SELECT race_key FROM predictions JOIN races USING (race_key) WHERE data_kind = " +
                                         std::to_string(kind) + " ORDER BY race_key DESC LIMIT 1");
    ASSERT_FALSE(key.empty()) << kind;
    SCOPED_TRACE(key);
    TRaceID id;
    id.SetRaceKey(key);
    TRace race(_CacheList->Race(id));
    // The horses are read with their master records and every candidate is kept, as the race card
    // does, before scoring.
    race.SetHorses(RunnersAsHorses(race, true));
    ScoreRace(race);

    std::map<int, double> exported;
    TSqliteStatement predictions(db, "SELECT horse_no, win_probability FROM predictions WHERE race_key = ?1");
    predictions.Bind(1, key);
    while (predictions.Next()) exported[static_cast<int>(predictions.Integer(0))] = predictions.Real(1);
    int horses = 0;
    for (const THorse& horse : race.Horses()) {
      // Entries without a horse number are skipped and not counted.
      if (horse.HorseNo() <= 0) continue;
      EXPECT_DOUBLE_EQ(exported[horse.HorseNo()], horse.WinProbability()) << "horse " << horse.HorseNo();
      ++horses;
    }
    // Equal counts mean the export holds no horse that the race lacks.
    EXPECT_EQ(horses, static_cast<int>(exported.size()));

    for (int type = 0; type < kBetTypeCount; ++type) {
      TSqliteStatement bets(db,
                            "SELECT coalesce(first, 0), coalesce(second, 0), coalesce(third, 0), probability "
                            "FROM bets WHERE race_key = ?1 AND bet_type = ?2 ORDER BY rank");
      bets.Bind(1, key).Bind(2, type);
      int n = 0;
      for (; bets.Next(); ++n) {
        const TBetData bet = race.Bet(type, n);
        // A combination is compared as one number, first × 10000 + second × 100 + third, with
        // empty places as 0: the pair 3-7 gives 30700.
        EXPECT_EQ(bets.Integer(0) * 10000 + bets.Integer(1) * 100 + bets.Integer(2),
                  bet.No[0] * 10000 + bet.No[1] * 100 + bet.No[2])
            << "type " << type << " rank " << n + 1;
        EXPECT_DOUBLE_EQ(bets.Real(3), bet.Value);
      }
      // Types 0 and 1 export every candidate, the others at most the first ten.
      EXPECT_EQ(n, type <= 1 ? race.BetCount(type) : std::min(race.BetCount(type), 10)) << "type " << type;
    }
  }
  DestroyProcessObjects();
}

TEST_F(ExportTest, ASecondExportWritesOnlyWhatChanged) {
  ASSERT_EQ(RunCli("export --sqlite " + file_ + kRange).status, 0);
  const std::string first = ReadBytes(file_);

  // Nothing changed: the file stays byte for byte.
  const TRun again = RunCli("export --sqlite " + file_ + kRange);
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find(": 0 meetings written"), std::string::npos) << again.out;
  EXPECT_TRUE(ReadBytes(file_) == first) << "the second export changed the file";

  // One meeting's payout file rewritten: that meeting alone is written
  // again, in place of its rows.
  std::map<std::string, std::int64_t> counts;
  // The row counts of every table are taken before the update, to be compared after it.
  std::string meeting;
  {
    TSqliteDatabase db(file_);
    for (const char* table : {"races", "runners", "payouts", "odds", "predictions", "bets", "horses", "people"}) {
      counts[table] = Count(db, table);
    }
    meeting = db.QueryText("SELECT meeting FROM races WHERE data_kind = 7 AND venue_code <= 10 LIMIT 1");
  }
  ASSERT_FALSE(meeting.empty());
  // The meeting text names the meeting's HR payout file; it is removed and written again with the
  // same bytes, so the export writes that one meeting again while every row count must stay as it
  // was.
  const fs::path hr = fs::path(home_.path()) / "DATA" / "HR" / (meeting + ".DAT");
  const std::string bytes = ReadBytes(hr);
  fs::remove(hr);
  std::ofstream(hr, std::ios::binary) << bytes;
  const TRun update = RunCli("export --sqlite " + file_ + kRange);
  ASSERT_EQ(update.status, 0) << update.out;
  EXPECT_NE(update.out.find(": 1 meetings written"), std::string::npos) << update.out;
  TSqliteDatabase db(file_);
  for (const auto& [table, count] : counts) EXPECT_EQ(Count(db, table), count) << table;

  // The days of a meeting that left the database lose their rows.
  const fs::path ra = fs::path(home_.path()) / "DATA" / "RA" / "2024.IDX";
  std::string index = ReadBytes(ra), kept;
  // Characters 8-9 of a 16-character key are its venue, matched against characters 4-5 of the
  // meeting; only the 2024 keys of that venue are dropped.
  for (std::size_t at = 0; at + 16 <= index.size(); at += 16) {
    std::string race = index.substr(at, 16);
    if (race.substr(8, 2) != meeting.substr(4, 2) || race.substr(0, 4) != "2024") kept += race;
  }
  // The meeting must have had keys in the index, or the removal would test nothing.
  ASSERT_LT(kept.size(), index.size());
  std::ofstream(ra, std::ios::binary | std::ios::trunc) << kept;
  const TRun removal = RunCli("export --sqlite " + file_ + kRange);
  ASSERT_EQ(removal.status, 0) << removal.out;
  EXPECT_NE(removal.out.find("race days removed"), std::string::npos) << removal.out;
  // stoi drops the leading zero, "05" becoming 5, to match venue_code as a stored number.
  const std::string venue = std::to_string(std::stoi(meeting.substr(4, 2)));
  EXPECT_EQ(db.QueryInteger("SELECT count(*) FROM races WHERE venue_code = " + venue), 0);
  // No runner or bet row may stay behind without its race.
  EXPECT_EQ(db.QueryInteger("SELECT count(*) FROM runners WHERE race_key NOT IN (SELECT race_key FROM races)"), 0);
  EXPECT_EQ(db.QueryInteger("SELECT count(*) FROM bets WHERE race_key NOT IN (SELECT race_key FROM races)"), 0);
}

TEST_F(ExportTest, AStoppedExportKeepsWholeMeetingsAndTheNextOneFinishes) {
  CreateProcessObjects();
  TStopAfter view(60);
  // ExportToSqlite runs in process with a view that stops at its 61st question, over kFrom to kTo
  // with false as the third setting.
  const TExportOutcome stopped = ExportToSqlite(file_, {kFrom, kTo, false}, view);
  DestroyProcessObjects();
  EXPECT_TRUE(stopped.stopped);
  EXPECT_GT(stopped.meetings, 0);
  {
    // Only whole days of whole meetings: every day recorded has all its
    // races, none is half written.
    TSqliteDatabase db(file_);
    // The reported race count matches the table, and every race belongs to a day recorded in
    // export_days.
    EXPECT_EQ(Count(db, "races"), stopped.races);
    EXPECT_EQ(db.QueryInteger("SELECT count(*) FROM races r WHERE NOT EXISTS "
                              "(SELECT 1 FROM export_days d WHERE d.meeting = r.meeting AND d.date = r.date)"),
              0);
  }
  // The command-line run afterwards completes the export, reaching every race record of the range.
  const TRun rest = RunCli("export --sqlite " + file_ + kRange);
  ASSERT_EQ(rest.status, 0) << rest.out;
  TSqliteDatabase db(file_);
  EXPECT_EQ(Count(db, "races"), RecordsInRange(fs::path(home_.path()) / "DATA" / "RA", jv::ra::kLength));
}

// The README's example queries, as a user pastes them into the sqlite3
// shell: each runs on an export.
TEST_F(ExportTest, TheReadmeQueriesRun) {
  ASSERT_EQ(RunCli("export --sqlite " + file_ + kRange).status, 0);
  // README.md is three folders up from this source file; 7 is the length of the opening "```sql\n"
  // fence that the block starts after.
  const std::string readme = ReadBytes(fs::path(__FILE__).parent_path().parent_path().parent_path() / "README.md");
  const std::size_t begin = readme.find("```sql\n");
  ASSERT_NE(begin, std::string::npos);
  const std::size_t end = readme.find("```", begin + 7);
  std::string block = readme.substr(begin + 7, end - begin - 7);
  TSqliteDatabase db(file_);
  int queries = 0, rows = 0;
  // Each statement ends at a ';' and is erased with it, so text after the last ';' never runs;
  // every row each query returns is stepped through and counted.
  for (std::size_t at = 0; (at = block.find(';')) != std::string::npos; block.erase(0, at + 1)) {
    TSqliteStatement query(db, block.substr(0, at));
    while (query.Next()) ++rows;
    ++queries;
  }
  // The block holds exactly three statements, and at least one row comes back.
  EXPECT_EQ(queries, 3);
  EXPECT_GT(rows, 0);
}

TEST_F(ExportTest, AFileOfAnotherKindIsLeftAlone) {
  struct TCase {
    const char* what;
    bool sqlite;  // an SQLite database of someone else's, or a text file
    const char* message;
  };
  for (const TCase& c : {TCase{"another database", true, "holds another database"},
                         TCase{"a text file", false, "file is not a database"}}) {
    SCOPED_TRACE(c.what);
    // The target is removed first, so each case starts only from the file it writes.
    fs::remove(file_);
    if (c.sqlite) {
      TSqliteDatabase other(file_);
      other.Execute("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('mine')");
    } else {
      std::ofstream(file_, std::ios::binary) << "my notes, not a database\n";
    }
    const std::string before = ReadBytes(file_);
    const TRun run = RunCli("export --sqlite " + file_ + kRange);
    // Status 1 with a message naming the file, and the file must keep every byte.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(file_), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_TRUE(ReadBytes(file_) == before) << "the file was changed";
  }
}

}  // namespace
