/*
 * Creates the SQL export's tables, views and indexes in a SQLite file, and refuses any file that
 * already holds something other than an export of this layout. PrepareExportSchema checks the
 * file's schema first, then runs the table and index scripts and records the layout in one
 * transaction. DropUserIndexes and CreateUserIndexes take the query indexes away before a bulk
 * write and build them again after it. Every statement uses IF NOT EXISTS, so running the scripts
 * on an existing export only adds what is missing.
 */
#include "export/export_schema.h"

#include <string>

#include "export/sqlite_database.h"

namespace {

// Units are in the column names: _s seconds, _kg kilograms, _m metres,
// _yen yen; odds are decimal (2.5 pays 250 yen per 100). Dates are the
// integers YYYYMMDD.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS export_info(
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS export_days(
  meeting INTEGER NOT NULL,
  date INTEGER NOT NULL,
  signature TEXT NOT NULL,
  PRIMARY KEY (meeting, date)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS export_files(
  name TEXT PRIMARY KEY,
  signature TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS races(
  race_key TEXT PRIMARY KEY,
  date INTEGER NOT NULL,
  meeting INTEGER NOT NULL,
  venue_code INTEGER NOT NULL,
  venue TEXT,
  meeting_no INTEGER,
  meeting_day INTEGER,
  race_no INTEGER,
  weekday TEXT,
  data_kind INTEGER,
  race_name TEXT,
  short_name TEXT,
  grade_code INTEGER,
  grade TEXT,
  age_class_code INTEGER,
  age_condition TEXT,
  class_code INTEGER,
  class_condition TEXT,
  symbol_code INTEGER,
  symbol TEXT,
  weight_type_code INTEGER,
  weight_type TEXT,
  track_code INTEGER,
  surface TEXT,
  track TEXT,
  distance_m INTEGER,
  start_time TEXT,
  weather_code INTEGER,
  weather TEXT,
  going_code INTEGER,
  going TEXT,
  turf_going_code INTEGER,
  dirt_going_code INTEGER,
  registered INTEGER,
  starters INTEGER,
  finishers INTEGER,
  prize_1st_yen INTEGER,
  prize_2nd_yen INTEGER,
  prize_3rd_yen INTEGER,
  prize_4th_yen INTEGER,
  prize_5th_yen INTEGER,
  laps_s TEXT,
  last_600m_s REAL,
  last_800m_s REAL,
  odds_label TEXT,
  expected_pace REAL,
  level_figure REAL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS races_meeting ON races(meeting, date);
CREATE TABLE IF NOT EXISTS runners(
  race_key TEXT NOT NULL,
  horse_no INTEGER NOT NULL,
  horse_id INTEGER NOT NULL,
  frame INTEGER,
  horse_name TEXT,
  horse_mark TEXT,
  sex TEXT,
  age INTEGER,
  jockey_code INTEGER,
  jockey_name TEXT,
  jockey_changed INTEGER,
  apprentice TEXT,
  carried_kg REAL,
  blinker INTEGER,
  trainer_code INTEGER,
  trainer_name TEXT,
  owner_code INTEGER,
  owner_name TEXT,
  body_weight_kg INTEGER,
  abnormality_code INTEGER,
  abnormality TEXT,
  arrival INTEGER,
  position INTEGER,
  time_s REAL,
  margin_s REAL,
  margin TEXT,
  corner_1 INTEGER,
  corner_2 INTEGER,
  corner_3 INTEGER,
  corner_4 INTEGER,
  win_odds REAL,
  popularity INTEGER,
  last_600m_s REAL,
  last_800m_s REAL,
  PRIMARY KEY (race_key, horse_no, horse_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS payouts(
  race_key TEXT NOT NULL,
  bet_type INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  bet TEXT,
  first INTEGER,
  second INTEGER,
  third INTEGER,
  combination TEXT,
  payout_yen INTEGER,
  PRIMARY KEY (race_key, bet_type, seq)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS odds(
  race_key TEXT NOT NULL,
  horse_no INTEGER NOT NULL,
  win REAL,
  place_low REAL,
  place_high REAL,
  PRIMARY KEY (race_key, horse_no)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS predictions(
  race_key TEXT NOT NULL,
  horse_no INTEGER NOT NULL,
  horse_id INTEGER NOT NULL,
  mark TEXT,
  rank INTEGER,
  outsider INTEGER,
  win_probability REAL,
  score REAL,
  sp REAL,
  early_position REAL,
  late_position REAL,
  rest_days INTEGER,
  PRIMARY KEY (race_key, horse_no, horse_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS bets(
  race_key TEXT NOT NULL,
  bet_type INTEGER NOT NULL,
  rank INTEGER NOT NULL,
  bet TEXT,
  first INTEGER,
  second INTEGER,
  third INTEGER,
  combination TEXT,
  probability REAL,
  odds REAL,
  odds_high REAL,
  expected_value REAL,
  expected_value_high REAL,
  payout_yen INTEGER,
  PRIMARY KEY (race_key, bet_type, rank)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS horses(
  horse_id INTEGER PRIMARY KEY,
  name TEXT,
  kana_name TEXT,
  latin_name TEXT,
  sex TEXT,
  birth_date INTEGER,
  coat TEXT,
  deleted INTEGER,
  registered_on INTEGER,
  deleted_on INTEGER,
  sire TEXT, dam TEXT,
  sire_sire TEXT, sire_dam TEXT, dam_sire TEXT, dam_dam TEXT,
  sire_sire_sire TEXT, sire_sire_dam TEXT, sire_dam_sire TEXT, sire_dam_dam TEXT,
  dam_sire_sire TEXT, dam_sire_dam TEXT, dam_dam_sire TEXT, dam_dam_dam TEXT,
  sire_id INTEGER,
  dam_id INTEGER,
  trainer_code INTEGER,
  owner_code INTEGER,
  breeder_code INTEGER,
  breeder_name TEXT,
  area TEXT,
  invited_from TEXT,
  prize_flat_yen INTEGER,
  prize_jump_yen INTEGER,
  added_flat_yen INTEGER,
  added_jump_yen INTEGER,
  earned_flat_yen INTEGER,
  earned_jump_yen INTEGER,
  race_count INTEGER);
CREATE TABLE IF NOT EXISTS people(
  role TEXT NOT NULL,
  code INTEGER NOT NULL,
  name TEXT,
  name2 TEXT,
  kana_name TEXT,
  short_name TEXT,
  latin_name TEXT,
  affiliation TEXT,
  region TEXT,
  colours TEXT,
  PRIMARY KEY (role, code)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS person_counts(
  role TEXT NOT NULL,
  code INTEGER NOT NULL,
  period TEXT NOT NULL,
  surface TEXT NOT NULL,
  year INTEGER,
  first INTEGER,
  second INTEGER,
  third INTEGER,
  fourth INTEGER,
  fifth INTEGER,
  unplaced INTEGER,
  runs INTEGER,
  prize_yen INTEGER,
  added_yen INTEGER,
  PRIMARY KEY (role, code, period, surface)) WITHOUT ROWID;
CREATE VIEW IF NOT EXISTS jockeys AS SELECT * FROM people WHERE role = 'jockey';
CREATE VIEW IF NOT EXISTS trainers AS SELECT * FROM people WHERE role = 'trainer';
CREATE VIEW IF NOT EXISTS breeders AS SELECT * FROM people WHERE role = 'breeder';
CREATE VIEW IF NOT EXISTS owners AS SELECT * FROM people WHERE role = 'owner';
)sql";

// The indexes for a user's joins and searches. A first export into a file
// makes them after its rows are in, which is quicker than keeping them up
// to date row by row.
constexpr const char* kIndexes = R"sql(
CREATE INDEX IF NOT EXISTS races_date ON races(date);
CREATE INDEX IF NOT EXISTS runners_horse ON runners(horse_id);
CREATE INDEX IF NOT EXISTS runners_jockey ON runners(jockey_code);
CREATE INDEX IF NOT EXISTS runners_trainer ON runners(trainer_code);
CREATE INDEX IF NOT EXISTS runners_owner ON runners(owner_code);
CREATE INDEX IF NOT EXISTS horses_name ON horses(name);
)sql";

// Must name exactly the indexes kIndexes creates, or DropUserIndexes would leave one in place
// during the bulk write. races_meeting is not listed: it is made with the tables in kTables and
// stays through the write.
constexpr const char* kIndexNames[] = {"races_date",     "runners_horse", "runners_jockey",
                                       "runners_trainer", "runners_owner", "horses_name"};

}  // namespace

// The check runs before the transaction, so a refused file gets no statement written into it.
void PrepareExportSchema(TSqliteDatabase& database) {
  // Counts every schema object (table, index, view). Zero means a new or empty file, which skips
  // all checks and is simply filled.
  const std::int64_t tables = database.QueryInteger("SELECT count(*) FROM sqlite_master");
  if (tables > 0) {
    // The presence of export_info is what marks a file as one of ours; a file with any other
    // objects but without it is refused.
    const std::int64_t ours =
        database.QueryInteger("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'export_info'");
    if (ours == 0) {
      throw TSqliteError(database.Path() + ": holds another database (no Mizunara export); choose a new file");
    }
    // An empty text, for instance when the file has no format row, also fails the comparison and
    // shows as "?" in the message.
    const std::string format = database.QueryText("SELECT value FROM export_info WHERE key = 'format'");
    // The comparison is between texts: layout 1 must be stored as "1".
    if (format != std::to_string(kExportFormat)) {
      throw TSqliteError(database.Path() + ": an export of layout " + (format.empty() ? "?" : format) +
                         ", this program writes layout " + std::to_string(kExportFormat) + "; choose a new file");
    }
  }
  // The tables, the indexes and the format row are written together; Commit is reached only when
  // all three steps have succeeded.
  TSqliteTransaction transaction(database);
  database.Execute(kTables);
  // Running the index script here as well means an export stopped between DropUserIndexes and
  // CreateUserIndexes gets its indexes back the next time a file is opened.
  database.Execute(kIndexes);
  // OR IGNORE keeps an existing format row. By this point that row can only hold the same layout,
  // since any other layout was refused above.
  database.Execute("INSERT OR IGNORE INTO export_info(key, value) VALUES ('format', '" +
                   std::to_string(kExportFormat) + "')");
  transaction.Commit();
}

// IF EXISTS keeps this from failing when an index is already gone, as after a second call.
void DropUserIndexes(TSqliteDatabase& database) {
  for (const char* name : kIndexNames) database.Execute(std::string("DROP INDEX IF EXISTS ") + name);
}

// Uses the same script as PrepareExportSchema; indexes that are already present are left as they
// are.
void CreateUserIndexes(TSqliteDatabase& database) { database.Execute(kIndexes); }
