#include "export/sqlite_export.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/score_race.h"
#include "app/data_folder_lock.h"
#include "app/format_text.h"
#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/sjis.h"
#include "batch/batch_run.h"
#include "database/database_files.h"
#include "database/horse_reader.h"
#include "database/key_listing.h"
#include "database/person_master_data.h"
#include "database/race.h"
#include "database/race_cache.h"
#include "database/race_reader.h"
#include "database/venue_table.h"
#include "export/export_schema.h"
#include "export/export_signature.h"
#include "export/export_writer.h"
#include "export/master_rows.h"
#include "export/race_rows.h"
#include "export/sqlite_database.h"

namespace {

// A write-ahead log while the export writes: a commit then needs no flush
// of its own, and a killed export leaves the log, which the next opening
// of the file applies or drops whole. It is switched on before the first
// write (an export that finds nothing changed leaves the file as it was)
// and folded back into the file at the end, so that one file holds
// everything.
class TWriteLog {
 public:
  explicit TWriteLog(TSqliteDatabase& db) : db_(db) {}
  void Open() {
    if (open_) return;
    db_.Execute(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA cache_size = -65536; "
        "PRAGMA wal_autocheckpoint = 16384");
    open_ = true;
  }
  void Close() {
    if (!open_) return;
    db_.Execute("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE");
    open_ = false;
  }

 private:
  TSqliteDatabase& db_;
  bool open_ = false;
};

// The number a data file is named after ("2021" of ".../UM/2021.DAT").
int FileNumberOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return std::atoi(path.c_str() + (slash == std::string::npos ? 0 : slash + 1));
}

std::string FileSignatureText(const std::string& path) {
  TExportSignature signature;
  signature.AddValue("layout " + std::to_string(kExportFormat));
  signature.AddFile(path);
  return signature.Text();
}

// The person masters, then the horse master of every birth year, each file
// in a transaction of its own when it changed since the export that wrote
// `stored`; written in the background, while the meetings are scored.
void ExportMasters(TExportWriter& writer, const std::map<std::string, std::string>& stored,
                   const TExportOptions& options, TRunView& view) {
  TMasterRows masters;
  auto changed = [&](const std::string& name, const std::string& signature) {
    const auto found = stored.find(name);
    return options.all || found == stored.end() || found->second != signature;
  };
  view.SetStatus(0, SJ("馬・騎手・調教師・生産者・馬主"));
  for (int kind = kJockeyMaster; kind <= kOwnerMaster; ++kind) {
    const std::string name = PersonMasterFileName(kind);
    const std::string signature = FileSignatureText(DataFolder() + name);
    if (!changed(name, signature)) continue;
    TTransactionRows file;
    if (!masters.WritePeople(file.rows, kind)) continue;
    masters.MarkFile(file.rows, name, signature);
    file.counts.masterFiles = 1;
    writer.AddInBackground(std::move(file));
  }
  std::set<std::string> present;
  for (const std::string& path : DataFiles("UM", ".DAT")) {
    if (view.Cancelled() || writer.Failed()) return;
    const int year = FileNumberOf(path);
    const std::string name = "UM/" + std::to_string(year);
    present.insert(name);
    const std::string signature = FileSignatureText(path);
    if (!changed(name, signature)) continue;
    TTransactionRows file;
    if (!masters.WriteHorses(file.rows, path, year)) continue;
    masters.MarkFile(file.rows, name, signature);
    file.counts.masterFiles = 1;
    writer.AddInBackground(std::move(file));
  }
  // Birth years whose file is gone.
  for (const auto& [name, signature] : stored) {
    if (!name.starts_with("UM/") || present.count(name) != 0) continue;
    TTransactionRows gone;
    masters.DeleteHorses(gone.rows, std::atoi(name.c_str() + 3));
    masters.ForgetFile(gone.rows, name);
    writer.AddInBackground(std::move(gone));
  }
}

// One meeting: the days of the database (with their races) and the days
// an earlier export wrote, with their signatures.
struct TMeeting {
  int number = 0;
  std::map<int, std::vector<TRaceID>> days;
  std::map<int, std::string> stored;

  int FirstDate() const {
    const int a = days.empty() ? 99999999 : days.begin()->first;
    const int b = stored.empty() ? 99999999 : stored.begin()->first;
    return std::min(a, b);
  }
};

std::vector<TMeeting> Meetings(TSqliteDatabase& db, const TExportOptions& options) {
  std::map<int, TMeeting> meetings;
  for (const std::string& path : DataFiles("RA", ".IDX")) {
    const int year = FileNumberOf(path);
    if (year < options.from / 10000 || year > options.to / 10000) continue;
    const std::vector<TRaceID>* index = _CacheList != nullptr ? _CacheList->RaceIndex(year) : nullptr;
    if (index == nullptr) continue;
    for (const TRaceID& id : *index) {
      const int date = id.DateNumber();
      if (date < options.from || date > options.to) continue;
      TMeeting& meeting = meetings[MeetingFileNumber(id)];
      meeting.days[date].push_back(id);
    }
  }
  TSqliteStatement stored(db, "SELECT meeting, date, signature FROM export_days WHERE date BETWEEN ?1 AND ?2");
  stored.Bind(1, options.from).Bind(2, options.to);
  while (stored.Next()) {
    meetings[static_cast<int>(stored.Integer(0))].stored[static_cast<int>(stored.Integer(1))] = stored.Text(2);
  }
  std::vector<TMeeting> list;
  for (auto& [number, meeting] : meetings) {
    meeting.number = number;
    list.push_back(std::move(meeting));
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const TMeeting& a, const TMeeting& b) { return a.FirstDate() < b.FirstDate(); });
  return list;
}

// "2025/12/06 中山 5回": the status line of a meeting.
std::string MeetingText(const TMeeting& meeting) {
  const int date = meeting.FirstDate();
  std::string text = Format("%04d/%02d/%02d ", date / 10000, date / 100 % 100, date % 100);
  if (!meeting.days.empty() && !meeting.days.begin()->second.empty()) {
    const TRaceID& id = meeting.days.begin()->second.front();
    text += VenueName(id.Venue, 8);
    if (id.Venue <= 10) text += Format(" %d", id.Meeting) + SJ("回");
  }
  return text;
}

// Loads a race, scores it as the batch run does when it is one the batch
// predicts, and records its rows. False when the race is not in the
// database.
bool ExportRace(const TRaceID& id, int meeting, TRaceRows& rows, TTransactionRows& out) {
  TRace race(_CacheList != nullptr ? _CacheList->Race(id) : ReadRace(id));
  if (race.GetYear() == 0) return false;
  const bool scored = BatchTakesRace(race);
  if (scored) {
    // Without the horses' master records: the scoring reads none of them
    // (its horses take their entries from the race), and the rows of
    // horses come from the masters themselves.
    race.SetHorses(RunnersAsHorses(race, false));
    ScoreRace(race, kExportedCombinations);  // only the first are written
    ++out.counts.predicted;
  }
  rows.Write(out.rows, race, meeting, scored);
  ++out.counts.races;
  return true;
}

// The masters, then every meeting of the range that changed. Everything is
// read and scored here while the writer thread writes what came before.
TExportOutcome ExportMeetings(TSqliteDatabase& db, TWriteLog& log, const TExportOptions& options, TRunView& view) {
  // What the file holds is read before the writer takes the database.
  const std::map<std::string, std::string> stored = ExportedFiles(db);
  const std::vector<TMeeting> meetings = Meetings(db, options);
  TExportOutcome outcome;
  int unchanged = 0;
  {
    TExportWriter writer(db, [&log] { log.Open(); });
    ExportMasters(writer, stored, options, view);

    TRaceRows rows;
    const int count = static_cast<int>(meetings.size());
    view.SetProgress(0, 0, count);
    auto stopping = [&view, &writer] { return view.Cancelled() || writer.Failed(); };
    for (int m = 0; m < count && !stopping(); ++m) {
      const TMeeting& meeting = meetings[static_cast<std::size_t>(m)];
      const TExportSignature files = MeetingSignature(meeting.number);
      std::vector<std::pair<int, std::string>> changed;
      for (const auto& [date, races] : meeting.days) {
        std::string signature = DaySignature(files, date);
        const auto before = meeting.stored.find(date);
        if (options.all || before == meeting.stored.end() || before->second != signature) {
          changed.emplace_back(date, std::move(signature));
        }
      }
      std::vector<int> removed;
      for (const auto& [date, signature] : meeting.stored) {
        if (meeting.days.count(date) == 0) removed.push_back(date);
      }
      if (changed.empty() && removed.empty()) {
        ++unchanged;
        view.SetProgress(0, m + 1, count);
        continue;
      }
      view.SetStatus(0, MeetingText(meeting));
      TTransactionRows out;
      for (int date : removed) rows.DeleteDay(out.rows, meeting.number, date);
      bool stop = false;
      for (const auto& [date, signature] : changed) {
        rows.DeleteDay(out.rows, meeting.number, date);
        for (const TRaceID& id : meeting.days.at(date)) {
          FrontEnd().ProcessPending();
          if ((stop = stopping())) break;
          ExportRace(id, meeting.number, rows, out);
        }
        if (stop) break;
        rows.MarkDay(out.rows, meeting.number, date, signature);
      }
      if (stop) break;  // the meeting under way is not written
      out.counts.meetings = 1;
      out.counts.days = static_cast<int>(changed.size());
      out.counts.removedDays = static_cast<int>(removed.size());
      writer.Add(std::move(out));
      view.SetProgress(0, m + 1, count);
    }
    outcome = writer.Finish();
  }
  outcome.unchanged = unchanged;
  outcome.stopped = view.Cancelled();
  return outcome;
}

}  // namespace

TExportOutcome ExportToSqlite(const std::string& path, const TExportOptions& options, TRunView& view) {
  TDataFolderLock lock;  // no import changes the files while they are read
  if (!lock.Acquire(SJ("SQLエクスポート"))) {
    TExportOutcome refused;
    refused.refused = true;
    return refused;
  }
  TSqliteDatabase db(path);
  PrepareExportSchema(db);
  TWriteLog log(db);
  const bool first = db.QueryInteger("SELECT count(*) FROM races") == 0;
  if (first) {
    log.Open();
    DropUserIndexes(db);
  }
  TExportOutcome outcome = ExportMeetings(db, log, options, view);
  if (first) CreateUserIndexes(db);
  log.Close();
  return outcome;
}
