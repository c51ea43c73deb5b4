#include "import/database_rebuild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/person_list.h"
#include "app/durable_writes.h"
#include "app/file_io.h"
#include "app/file_problem.h"
#include "app/file_system.h"
#include "app/fixed_field.h"
#include "app/program_folder.h"
#include "app/record_file.h"
#include "app/sjis.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/race_cache.h"
#include "database/race_id.h"
#include "import/record_kinds.h"
#include "import/stale_news.h"

namespace {

namespace rk = record_kind;

// ---------------------------------------------------------------------------
// Keys. A key is a short run of numbers compared in order; unused places
// stay 0. Every field is read with ParseFixedField, races in race order
// (date number, then race code).

using TKey = std::array<std::int64_t, 7>;

std::int64_t Num(const char* record, int offset, int length) {
  return ParseFixedField(record + offset, length);
}

void PutRace(TKey& key, std::size_t& at, const char* raceKey) {
  TRaceID race;
  race.SetRaceKey(raceKey);
  key[at++] = race.DateNumber();
  key[at++] = race.RaceCode();
}

void PutDay(TKey& key, std::size_t& at, const char* dayKey) {
  TRaceID day;
  day.SetDayKey(dayKey);
  key[at++] = day.DateNumber();
  key[at++] = day.RaceCode();
}

TKey RecordKey(int kind, const char* r) {
  TKey key{};
  std::size_t at = 0;
  const char* raceKey = r + jv::kRaceKey.offset;
  switch (kind) {
    case rk::kSE: {
      PutRace(key, at, raceKey);
      std::int64_t horse = Num(r, jv::se::kHorseID.offset, jv::se::kHorseID.length);
      key[at++] = horse;
      // Runners without a registration number are told apart by horse number.
      key[at++] = horse > 0 ? 0 : Num(r, jv::se::kHorseNo.offset, jv::se::kHorseNo.length);
      break;
    }
    case rk::kUM:
      key[at++] = Num(r, jv::um::kHorseID.offset, jv::um::kHorseID.length);
      break;
    case rk::kSK:
      key[at++] = Num(r, jv::sk::kHorseID.offset, jv::sk::kHorseID.length);
      break;
    case rk::kKS:
    case rk::kCH:
      key[at++] = Num(r, 11, 5);
      break;
    case rk::kBR:
      key[at++] = Num(r, jv::br::kCode.offset, jv::br::kCode.length);
      break;
    case rk::kBN:
      key[at++] = Num(r, jv::bn::kCode.offset, jv::bn::kCode.length);
      break;
    case rk::kHN:
      key[at++] = Num(r, jv::hn::kBreedingNo.offset, jv::hn::kBreedingNo.length);
      break;
    case rk::kRC:
      key[at++] = Num(r, 11, 1);
      PutRace(key, at, r + 12);
      key[at++] = Num(r, 28, 4);
      key[at++] = Num(r, 93, 2);
      key[at++] = Num(r, 95, 4);
      key[at++] = Num(r, 99, 2);
      break;
    case rk::kHC:
      key[at++] = Num(r, 11, 1);
      key[at++] = Num(r, 12, 8);
      key[at++] = Num(r, 20, 4);
      key[at++] = Num(r, 24, 10);
      break;
    case rk::kWE:
      PutDay(key, at, raceKey);
      key[at++] = Num(r, 25, 8);  // announcement time MMDDhhmm
      key[at++] = Num(r, 33, 1);
      break;
    case rk::kAV:
      PutRace(key, at, raceKey);
      key[at++] = Num(r, 35, 2);
      break;
    case rk::kJC:
      PutRace(key, at, raceKey);
      key[at++] = Num(r, 27, 8);
      key[at++] = Num(r, 35, 2);
      break;
    case rk::kYS:
      PutDay(key, at, raceKey);
      break;
    default:  // TK, RA, HR, H1, H6, O1-O6, WH, TC, CC, DM
      PutRace(key, at, raceKey);
      break;
  }
  return key;
}

bool IsOdds(int kind) { return kind >= rk::kO1 && kind <= rk::kO6; }

// Whether a staging record replaces the stored record of the same key.
bool Replaces(int kind, const char* staged, const char* stored) {
  std::int64_t stagedDate = Num(staged, jv::kCreated.offset, jv::kCreated.length);
  std::int64_t storedDate = Num(stored, jv::kCreated.offset, jv::kCreated.length);
  if (!IsOdds(kind)) return stagedDate >= storedDate;
  // Odds: only a strictly newer announcement.
  if (stagedDate != storedDate) return stagedDate > storedDate;
  std::int64_t stagedKind = Num(staged, jv::kDataKind.offset, jv::kDataKind.length);
  std::int64_t storedKind = Num(stored, jv::kDataKind.offset, jv::kDataKind.length);
  if (stagedKind != storedKind) return stagedKind > storedKind;
  return Num(staged, jv::o1::kAnnounceTime.offset, 8) > Num(stored, jv::o1::kAnnounceTime.offset, 8);
}

struct TEntry {
  TKey key;
  const char* bytes;
};

bool KeyLess(const TEntry& a, const TEntry& b) { return a.key < b.key; }

// Entries of every `length` bytes of `data`, each with its key.
template <typename KeyOf>
std::vector<TEntry> Entries(const std::string& data, std::size_t length, KeyOf keyOf) {
  std::vector<TEntry> entries;
  entries.reserve(RecordCount(data, length));
  for (std::size_t at = 0; at + length <= data.size(); at += length) {
    entries.push_back({keyOf(data.data() + at), data.data() + at});
  }
  return entries;
}

// Sorts by key, keeping the first of equal keys (file order decides).
void SortUnique(std::vector<TEntry>& entries) {
  if (!std::is_sorted(entries.begin(), entries.end(), KeyLess)) {
    std::stable_sort(entries.begin(), entries.end(), KeyLess);
  }
  auto last = std::unique(entries.begin(), entries.end(),
                          [](const TEntry& a, const TEntry& b) { return a.key == b.key; });
  entries.erase(last, entries.end());
}

std::string Join(const std::vector<TEntry>& entries, std::size_t length) {
  std::string out;
  out.reserve(entries.size() * length);
  for (const TEntry& e : entries) out.append(e.bytes, length);
  return out;
}

// ---------------------------------------------------------------------------
// Files.

bool FileExists(const std::string& path) {
  struct stat st;
  return fsys::Stat(path, st) == 0;
}

// A staging file of a folder: its path and the number in its name.
struct TStagingFile {
  std::string path;
  int number = 0;
  std::string shown;  // "RA/20040501.DAT" for the status line
};

// The files of a folder of the data folder whose names end in `suffix`,
// by number, then by name.
std::vector<TStagingFile> FilesEndingIn(const std::string& folder, const std::string& suffix) {
  std::vector<TStagingFile> files;
  const std::string dir = DataFolder() + folder;
  for (const std::string& name : FolderEntries(dir, suffix)) {
    TStagingFile f;
    f.path = dir + "/" + name;
    f.number = static_cast<int>(std::strtol(name.c_str(), nullptr, 10));
    f.shown = folder + "/" + name.substr(0, name.size() - 1);
    files.push_back(std::move(f));
  }
  std::sort(files.begin(), files.end(), [](const TStagingFile& a, const TStagingFile& b) {
    return a.number != b.number ? a.number < b.number : a.path < b.path;
  });
  return files;
}

std::vector<TStagingFile> StagingFilesOf(const TRecordKind& kind) {
  if (!kind.SingleFile()) return FilesEndingIn(kind.folder, ".DAT~");
  std::vector<TStagingFile> files;
  std::string path = StagingFilePath(kind, 0);
  if (FileExists(path)) files.push_back({path, 0, std::string(kind.id) + ".DAT"});
  return files;
}

std::string WithoutTilde(const std::string& path) { return path.substr(0, path.size() - 1); }

// Writes a file through a temporary file renamed over it; reports a
// failure (size 0).
bool WriteReplacing(const std::string& path, std::string_view data) {
  std::size_t slash = path.rfind('/');
  if ((slash == std::string::npos || CreateFolderChain(path.substr(0, slash))) &&
      WriteFileAtomically(path, data)) {
    return true;
  }
  ReportWriteProblem(path, errno);
  return false;
}

// Marks a birth year whose index must be built again (an empty ".IDX~").
bool MarkYear(const char* folder, int year) {
  std::string path = NumberedFilePath(folder, year, ".IDX~");
  return FileExists(path) || WriteReplacing(path, "");
}

// Appends whole entries to a file, after checking that it holds whole
// entries; flushed to disk before it returns. Reports any problem.
bool AppendEntries(const std::string& path, const std::string& data, std::size_t entryLength) {
  const int fd = OpenRecordFileForAppend(path, entryLength);
  if (fd < 0) return false;
  int error = WriteAll(fd, data.data(), data.size()) ? 0 : errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ReportWriteProblem(path, error);
  return error == 0;
}

// Writes collected index entries to the ".IDX~" files of `folder`, one
// file per number (`numberOf` an entry); empties the set. False after a
// problem (reported).
template <typename NumberOf>
bool WriteIndexEntries(const char* folder, std::set<std::string>& entries, std::size_t entryLength,
                       NumberOf numberOf) {
  std::map<int, std::string> byFile;
  for (const std::string& e : entries) {
    if (e.size() == entryLength) byFile[numberOf(e)] += e;
  }
  entries.clear();
  for (const auto& [number, data] : byFile) {
    if (!AppendEntries(NumberedFilePath(folder, number, ".IDX~"), data, entryLength)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Merging one staging file.

enum class TMerge { kUnchanged, kRewritten, kProblem };

// Years to mark before the staging file may go.
struct TNewYears {
  std::set<int> horse;
  std::set<int> foal;
};

void RecordAdded(const TRecordKind& kind, const char* r, bool inserted, TRebuildState& state,
                 TNewYears& years) {
  if (!state.collectIndexEntries) return;
  switch (kind.number) {
    case rk::kRA:
      state.pendingRaceIndex.insert(std::string(r + jv::kRaceKey.offset, jv::race_key::kLength));
      break;
    case rk::kSE:
      if (Num(r, jv::kDataKind.offset, 1) >= 2 && Num(r, jv::se::kHorseID.offset, 10) > 0) {
        state.pendingRunnerIndex.insert(std::string(r + jv::se::kHorseID.offset, 10) +
                                        std::string(r + jv::kRaceKey.offset, jv::race_key::kLength));
      }
      break;
    case rk::kUM:
      if (inserted) {
        int year = RecordFileNumber(kind, r);
        state.horseIndexYears.insert(year);
        state.progenyIndexYears.insert(year);
        years.horse.insert(year);
        years.foal.insert(year);
      }
      break;
    case rk::kSK:
      if (inserted) {
        int year = RecordFileNumber(kind, r);
        state.progenyIndexYears.insert(year);
        years.foal.insert(year);
      }
      break;
    default:
      break;
  }
}

TMerge MergeFile(const TRecordKind& kind, const std::string& stagingPath, TRebuildState& state,
                 TNewYears& years, TDurableWrites& writes) {
  const std::size_t length = static_cast<std::size_t>(kind.length);
  const std::string targetPath = WithoutTilde(stagingPath);
  std::string stored;
  if (ReadRecordFile(targetPath, length, stored, false) == TRecordFileResult::kProblem) return TMerge::kProblem;
  std::string staged;
  if (ReadRecordFile(stagingPath, length, staged, true) != TRecordFileResult::kOk) return TMerge::kProblem;

  auto keyOf = [&kind](const char* r) { return RecordKey(kind.number, r); };
  std::vector<TEntry> old = Entries(stored, length, keyOf);
  SortUnique(old);
  std::vector<TEntry> fresh = Entries(staged, length, keyOf);
  // A staging file in key order without repeated keys, for a record file
  // not yet there, is the new record file as it stands (the odds of a full
  // setup, most of its bytes).
  const bool asItStands =
      old.empty() && std::adjacent_find(fresh.begin(), fresh.end(), [](const TEntry& a, const TEntry& b) {
                       return !(a.key < b.key);
                     }) == fresh.end();
  std::stable_sort(fresh.begin(), fresh.end(), KeyLess);  // file order within a key

  if (kind.number == rk::kRA) {
    for (const TEntry& e : fresh) {
      if (e.bytes[jv::kDataKind.offset] == '7') {
        int created = ParseFixedField(e.bytes + jv::kCreated.offset, jv::kCreated.length);
        state.finalResultsDate = std::max(state.finalResultsDate, created);
      }
    }
  }

  std::vector<TEntry> merged;
  merged.reserve(old.size() + fresh.size());
  bool changed = false;
  std::size_t i = 0;
  for (std::size_t j = 0; j < fresh.size();) {
    const TKey& key = fresh[j].key;
    while (i < old.size() && old[i].key < key) merged.push_back(old[i++]);
    const char* current = nullptr;
    if (i < old.size() && old[i].key == key) current = old[i++].bytes;
    for (; j < fresh.size() && fresh[j].key == key; ++j) {
      const char* r = fresh[j].bytes;
      if (current == nullptr || Replaces(kind.number, r, current)) {
        RecordAdded(kind, r, current == nullptr, state, years);
        current = r;
        changed = true;
      }
    }
    merged.push_back({key, current});
  }
  if (!changed) return TMerge::kUnchanged;
  while (i < old.size()) merged.push_back(old[i++]);
  // The birth years of new horses and foals are marked before the record
  // file is renamed into place: a run stopped right after the rename still
  // owes their indexes.
  for (int year : years.horse) {
    if (!MarkYear("UM", year)) return TMerge::kProblem;
  }
  for (int year : years.foal) {
    if (!MarkYear("SK", year)) return TMerge::kProblem;
  }
  // Such a file becomes the record file under a second name instead of
  // being copied; the staging name goes right after the commit. Not for
  // races and runners: their staging files stay when their index entries
  // could not be written, and staging files are appended to.
  if (asItStands && kind.number != rk::kRA && kind.number != rk::kSE && writes.Link(targetPath, stagingPath)) {
    return TMerge::kRewritten;
  }
  if (!writes.Write(targetPath, Join(merged, length))) {
    ReportWriteProblem(targetPath, errno);
    return TMerge::kProblem;
  }
  return TMerge::kRewritten;
}

// Tells the lists holding copies of a rewritten record file to forget them.
void NotifyRewritten(const TRecordKind& kind, int number, TRebuildState& state) {
  switch (kind.number) {
    case rk::kRA:
    case rk::kSE:
    case rk::kHR:  // the cache keeps the meeting's payouts too
      if (_CacheList != nullptr) _CacheList->ForgetMeeting(number);
      break;
    case rk::kH1:
    case rk::kH6:  // the odds list keeps the vote files open
      if (state.clearOdds) state.clearOdds(1);
      break;
    case rk::kO1:
    case rk::kO2:
    case rk::kO3:
    case rk::kO4:
    case rk::kO5:
    case rk::kO6:
      if (state.clearOdds) state.clearOdds(2);
      break;
    case rk::kUM:  // the cache keeps the master file open
      if (_CacheList != nullptr) _CacheList->ForgetHorseYear(number);
      break;
    case rk::kSK:
      if (_CacheList != nullptr) _CacheList->ForgetFoalYear(number);
      break;
    case rk::kKS:
      if (_JockeyList != nullptr) _JockeyList->Clear();
      break;
    case rk::kCH:
      if (_TrainerList != nullptr) _TrainerList->Clear();
      break;
    default:
      break;
  }
}

int RaceIndexFile(const std::string& entry) { return ParseFixedField(entry.data(), 4); }
int RunnerIndexFile(const std::string& entry) { return ParseFixedField(entry.data(), 10) / 1000000; }

void Advance(TRebuildState& state, TRunView& view, int maximum) {
  ++state.progress;
  view.SetProgress(1, state.progress, maximum);
}

}  // namespace

bool RebuildDatabase(TRebuildState& state, TRunView& view) {
  std::vector<std::vector<TStagingFile>> files;
  int total = 0;
  for (const TRecordKind& kind : RecordKinds()) {
    files.push_back(StagingFilesOf(kind));
    total += static_cast<int>(files.back().size());
  }
  state.progress = 0;
  view.SetProgress(1, 0, total);

  // Every rewritten record file is written under a temporary name first;
  // all are made durable with one flush and renamed into place together at
  // the end, and only then do their staging files go.
  TDurableWrites writes;
  struct TMerged {
    const TRecordKind* kind;
    int number;
    std::string stagingPath;
    bool rewritten;
  };
  std::vector<TMerged> done;
  bool allDone = true;
  for (const TRecordKind& kind : RecordKinds()) {
    std::vector<TMerged> ofKind;
    for (const TStagingFile& file : files[static_cast<std::size_t>(kind.number)]) {
      FrontEnd().ProcessPending();
      view.SetStatus(0, SJ("データベース再構築（") + file.shown + SJ("）"));
      TNewYears years;
      TMerge result = MergeFile(kind, file.path, state, years, writes);
      if (result == TMerge::kProblem) {
        allDone = false;
        break;
      }
      ofKind.push_back({&kind, file.number, file.path, result == TMerge::kRewritten});
      Advance(state, view, total);
    }
    bool kept = true;
    if (kind.number == rk::kRA || kind.number == rk::kSE) {
      // The index entries are on disk before the staging files go.
      kept = kind.number == rk::kRA
                 ? WriteIndexEntries("RA", state.pendingRaceIndex, jv::race_index::kLength, RaceIndexFile)
                 : WriteIndexEntries("SE", state.pendingRunnerIndex, jv::runs_index::kLength, RunnerIndexFile);
      // The final-results date goes with the race staging files: kept on
      // disk first, so that the stale news are still deleted after a stop.
      if (kept && kind.number == rk::kRA) kept = KeepFinalResultsDate(state.finalResultsDate);
      if (!kept) allDone = false;  // merged again next time, which collects the entries again
    }
    for (TMerged& m : ofKind) {
      if (!kept) m.stagingPath.clear();  // stays for the next run
      done.push_back(std::move(m));
    }
  }
  std::string failed;
  if (!writes.Commit(failed)) {
    const int error = errno;
    // Some files may be in place already: whatever holds copies forgets them.
    for (const TMerged& m : done) {
      if (m.rewritten) NotifyRewritten(*m.kind, m.number, state);
    }
    ReportWriteProblem(failed, error);
    return false;  // every staging file stays and is merged again
  }
  for (const TMerged& m : done) {
    if (m.rewritten) NotifyRewritten(*m.kind, m.number, state);
    if (!m.stagingPath.empty()) fsys::Unlink(m.stagingPath);
  }
  return allDone;
}

namespace {

TKey RaceIndexKey(const char* e) {
  TKey key{};
  std::size_t at = 0;
  PutRace(key, at, e);
  return key;
}

TKey RunnerIndexKey(const char* e) {
  TKey key{};
  std::size_t at = 0;
  key[at++] = Num(e, 0, 10);
  PutRace(key, at, e + 10);
  return key;
}

// Merges one ".IDX~" file into its ".IDX"; deletes it when done.
bool MergeIndexFile(const std::string& stagingPath, std::size_t length, TKey (*keyOf)(const char*),
                    TDurableWrites& writes) {
  const std::string targetPath = WithoutTilde(stagingPath);
  std::string stored;
  if (ReadRecordFile(targetPath, length, stored, false) == TRecordFileResult::kProblem) return false;
  std::string staged;
  if (ReadRecordFile(stagingPath, length, staged, true) != TRecordFileResult::kOk) return false;
  std::vector<TEntry> entries = Entries(stored, length, keyOf);
  std::vector<TEntry> fresh = Entries(staged, length, keyOf);
  entries.insert(entries.end(), fresh.begin(), fresh.end());
  SortUnique(entries);  // a stored entry wins over an equal new one
  if (!writes.Write(targetPath, Join(entries, length))) {
    ReportWriteProblem(targetPath, errno);
    return false;
  }
  return true;
}

// Builds "<folder>/<year>.IDX" for the master records of "<folder>/<year>.DAT"
// (registration number at 11, 10 characters): one entry per record, in
// record order, pointing at the horse's first row of "SE/<year>.IDX".
bool BuildHorseIndex(const char* folder, int year, std::size_t recordLength, TDurableWrites& writes) {
  const std::string dataPath = NumberedFilePath(folder, year);
  if (!FileExists(dataPath)) return true;
  std::string runs;
  if (ReadRecordFile(NumberedFilePath("SE", year, ".IDX"), jv::runs_index::kLength, runs, false) ==
      TRecordFileResult::kProblem) {
    return false;
  }
  std::string masters;
  if (ReadRecordFile(dataPath, recordLength, masters, true) != TRecordFileResult::kOk) return false;

  const std::size_t runLength = jv::runs_index::kLength;
  std::vector<std::int64_t> runHorses;
  runHorses.reserve(RecordCount(runs, runLength));
  for (std::size_t at = 0; at + runLength <= runs.size(); at += runLength) {
    runHorses.push_back(Num(runs.data() + at, 0, 10));
  }
  std::string index;
  index.reserve(RecordCount(masters, recordLength) * jv::horse_index::kLength);
  for (std::size_t at = 0; at + recordLength <= masters.size(); at += recordLength) {
    const char* r = masters.data() + at;
    std::int64_t horse = Num(r, 11, 10);
    index.append(r + 11, 10);
    auto found = std::lower_bound(runHorses.begin(), runHorses.end(), horse);
    std::ptrdiff_t row = found - runHorses.begin();
    if (found != runHorses.end() && *found == horse && row <= 999999) {
      char text[8];
      std::snprintf(text, sizeof text, "%06d", static_cast<int>(row));
      index.append(text, 6);
    } else {
      // No run, or a row beyond six digits: blanks make the reader scan
      // the runs index from its top, which still finds the runs.
      index.append(6, ' ');
    }
  }
  const std::string path = NumberedFilePath(folder, year, ".IDX");
  if (writes.Write(path, index)) return true;
  ReportWriteProblem(path, errno);
  return false;
}

std::set<int> MarkedYears(const char* folder) {
  std::set<int> years;
  for (const TStagingFile& f : FilesEndingIn(folder, ".IDX~")) years.insert(f.number);
  return years;
}

}  // namespace

bool RebuildIndexes(TRebuildState& state, TRunView& view) {
  std::vector<TStagingFile> raceFiles = FilesEndingIn("RA", ".IDX~");
  std::vector<TStagingFile> runnerFiles = FilesEndingIn("SE", ".IDX~");
  int maximum = state.progress + static_cast<int>(raceFiles.size() + runnerFiles.size());
  view.SetProgress(1, state.progress, maximum);
  bool allDone = true;

  auto show = [&view](const std::string& shown) {
    FrontEnd().ProcessPending();
    view.SetStatus(0, SJ("インデックス再構築（") + shown + SJ("）"));
  };
  // The new index files of a pass are made durable and renamed into place
  // together; what they replace goes after that.
  auto commit = [](TDurableWrites& writes) {
    std::string failed;
    if (writes.Commit(failed)) return true;
    ReportWriteProblem(failed, errno);
    return false;
  };

  TDurableWrites merges;
  std::vector<std::string> mergedFiles;
  std::set<int> raceYears, runnerYears;
  for (const TStagingFile& f : raceFiles) {
    show(f.shown);
    if (!MergeIndexFile(f.path, jv::race_index::kLength, RaceIndexKey, merges)) {
      allDone = false;
      break;
    }
    mergedFiles.push_back(f.path);
    raceYears.insert(f.number);
    Advance(state, view, maximum);
  }
  for (const TStagingFile& f : runnerFiles) {
    show(f.shown);
    if (!MarkYear("UM", f.number) || !MarkYear("SK", f.number) ||
        !MergeIndexFile(f.path, jv::runs_index::kLength, RunnerIndexKey, merges)) {
      allDone = false;
      break;
    }
    mergedFiles.push_back(f.path);
    runnerYears.insert(f.number);
    Advance(state, view, maximum);
  }
  const bool committed = commit(merges);
  // The kept indexes are forgotten once the new ones are in place (also
  // after a failed commit, which may have renamed some of them).
  if (_CacheList != nullptr) {
    for (int year : raceYears) _CacheList->ForgetRaceIndex(year);
    for (int year : runnerYears) _CacheList->ForgetRunsIndex(year);
  }
  if (!committed) return false;
  for (const std::string& path : mergedFiles) fsys::Unlink(path);
  state.horseIndexYears.insert(runnerYears.begin(), runnerYears.end());
  state.progenyIndexYears.insert(runnerYears.begin(), runnerYears.end());

  std::set<int> horseYears = MarkedYears("UM");
  horseYears.insert(state.horseIndexYears.begin(), state.horseIndexYears.end());
  std::set<int> foalYears = MarkedYears("SK");
  foalYears.insert(state.progenyIndexYears.begin(), state.progenyIndexYears.end());
  maximum = state.progress + static_cast<int>(horseYears.size() + foalYears.size());
  view.SetProgress(1, state.progress, maximum);

  struct TPass {
    const char* folder;
    std::size_t length;
    const std::set<int>& years;
    std::set<int>& pending;
    void (TCacheList::*forget)(int);
  };
  const TPass passes[] = {
      {"UM", jv::um::kLength, horseYears, state.horseIndexYears, &TCacheList::ForgetHorseYear},
      {"SK", jv::sk::kLength, foalYears, state.progenyIndexYears, &TCacheList::ForgetFoalYear},
  };
  TDurableWrites builds;
  std::vector<std::pair<const TPass*, int>> built;
  for (const TPass& pass : passes) {
    for (int year : pass.years) {
      show(std::string(pass.folder) + "/" + std::to_string(year) + ".IDX");
      if (!BuildHorseIndex(pass.folder, year, pass.length, builds)) {
        allDone = false;
        break;
      }
      built.emplace_back(&pass, year);
      Advance(state, view, maximum);
    }
  }
  if (!commit(builds)) return false;
  // A year's mark goes only once its index is in place.
  for (const auto& [pass, year] : built) {
    if (_CacheList != nullptr) (_CacheList->*pass->forget)(year);
    fsys::Unlink(NumberedFilePath(pass->folder, year, ".IDX~"));
    pass->pending.erase(year);
  }
  return allDone;
}
