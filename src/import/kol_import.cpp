/*
 * Runs the KOL archive import under the data-folder lock. Each archive is extracted beside itself,
 * and its kol_ods.kd2 is read as fixed-length records. Each record is merged into the set for its
 * race date, which is loaded from that date's KOL file the first time the date is seen. Only the
 * dates that changed are written, all in one WriteKolFiles call; then the extracted kd2 files are
 * deleted, and the archive moves into DONE once its records are stored. At the end Run clears the
 * odds list's predicted odds.
 */
#include "import/kol_import.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

#include "analysis/odds_list.h"
#include "app/data_folder_lock.h"
#include "app/file_io.h"
#include "app/file_system.h"
#include "app/record_file.h"
#include "app/sjis.h"
#include "database/jv_records.h"
#include "import/kol_files.h"
#include "import/lzh_extract.h"

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Only ASCII capitals are changed; every other byte passes through unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// "kol_*.kd2", in any case as the archiver's own system would match it.
bool IsKolExtract(std::string_view name) {
  const std::string lower = Lower(name);
  return lower.size() >= 8 && lower.starts_with("kol_") && lower.ends_with(".kd2");
}

// Deletes every "kol_*.kd2" file of the folder.
void DeleteKolExtracts(const std::string& folder) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (const std::string& name : FolderEntries(prefix)) {
    struct stat st;
    const std::string path = prefix + name;
    // Entries that match the pattern but are folders are kept.
    if (IsKolExtract(name) && fsys::Stat(path, st) == 0 && !S_ISDIR(st.st_mode)) fsys::Unlink(path);
  }
}

}  // namespace

std::vector<TKolArchiveOutcome> TKolImport::Run(const std::vector<std::string>& archives) {
  std::vector<TKolArchiveOutcome> outcomes;
  TDataFolderLock lock;  // one job at a time in the data folder
  // A refused archive keeps the default result kFailed, so KolImportSucceeded reports the run as
  // failed.
  if (!lock.Acquire(SJ("データ解凍・登録"))) {
    for (const std::string& archive : archives) {
      TKolArchiveOutcome refused;
      refused.archive = archive;  // left where it is
      outcomes.push_back(refused);
    }
    return outcomes;
  }
  const int count = static_cast<int>(archives.size());
  for (int i = 0; i < count; ++i) {
    // Cancelling is checked only between archives, so the archive in hand is always finished.
    if (view_.Cancelled()) break;
    view_.SetProgress(0, i, count);
    outcomes.push_back(ImportArchive(archives[static_cast<std::size_t>(i)]));
  }
  // After a cancel the bar shows the archives handled, which is fewer than count.
  view_.SetProgress(0, static_cast<int>(outcomes.size()), count);
  if (_OddsList != nullptr) _OddsList->ClearOdds(kPredictedOdds);
  return outcomes;
}

TKolArchiveOutcome TKolImport::ImportArchive(const std::string& archive) {
  TKolArchiveOutcome outcome;
  outcome.archive = archive;
  const std::size_t slash = archive.rfind('/');
  // An archive given without a folder is extracted into "./".
  const std::string folder = slash == std::string::npos ? std::string("./") : archive.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? archive : archive.substr(slash + 1);
  view_.SetStatus(0, name + SJ(" の処理中"));
  // Lets the status line be drawn before the extraction starts.
  FrontEnd().ProcessPending();

  const TLzhExtraction extraction = ExtractLzh(archive, folder);
  if (!extraction.ok) {
    FrontEnd().ShowError(archive + "\n" + extraction.problem);
    return outcome;
  }
  std::string kd2;
  for (const std::string& file : extraction.files) {
    // When several names differ only in case, the last one listed is used.
    if (Lower(file) == "kol_ods.kd2") kd2 = file;
  }
  if (kd2.empty()) {
    outcome.result = TKolArchiveResult::kNoKolFile;
    return outcome;
  }

  const std::size_t length = static_cast<std::size_t>(jv::kol::kLength);
  std::string data;
  // A bad kd2 returns here, before the extracted files are deleted.
  if (ReadRecordFile(folder + kd2, length, data) != TRecordFileResult::kOk) return outcome;
  FrontEnd().ProcessPending();

  // Every date's KOL file is read once, and those that changed are written
  // together.
  std::map<int, TKolSet> sets;
  std::set<int> changed;
  bool readable = true;
  // Records counts every record, skipped ones included.
  outcome.records = static_cast<int>(RecordCount(data, length));
  for (std::size_t i = 0; i < RecordCount(data, length); ++i) {
    const std::string_view record = std::string_view(data).substr(i * length, length);
    if (!IsKolRace(record)) {
      ++outcome.skipped;
      continue;
    }
    const int date = KolRaceID(record).DateNumber();
    auto it = sets.find(date);
    if (it == sets.end()) {
      TKolSet set;
      // One unreadable KOL file stops the whole archive; the merged count gathered so far is reset
      // below.
      if (!ReadKolFile(date, set)) {
        readable = false;
        break;
      }
      it = sets.emplace(date, std::move(set)).first;
    }
    if (MergeKolRecord(it->second, record)) {
      ++outcome.merged;
      changed.insert(date);
    }
  }
  std::map<int, TKolSet> toWrite;
  if (readable) {
    // Every date in changed was added to sets, so sets[date] never inserts a new entry here.
    for (int date : changed) toWrite.emplace(date, std::move(sets[date]));
  }
  const bool stored = readable && WriteKolFiles(toWrite);
  // The extracted files are deleted whether or not the write succeeded.
  DeleteKolExtracts(folder);
  if (!stored) {
    outcome.merged = 0;
    return outcome;
  }
  for (const auto& entry : toWrite) outcome.dates.push_back(entry.first);

  // The archive into DONE; rename replaces a file of that name there.
  const std::string done = folder + "DONE";
  const std::string target = done + "/" + name;
  // If the move fails, the result stays kFailed even though the records are stored; importing the
  // archive again merges them without changing anything.
  if (!CreateFolderChain(done) || fsys::Rename(archive, target) != 0) {
    const int error = errno;
    FrontEnd().ShowError(archive + "\n" + target + SJ(" へ移動できません。") + "(" +
                         Utf8ToSjis(std::strerror(error)) + ")");
    return outcome;
  }
  outcome.result = TKolArchiveResult::kImported;
  return outcome;
}

bool KolImportSucceeded(const std::vector<TKolArchiveOutcome>& outcomes) {
  for (const TKolArchiveOutcome& outcome : outcomes) {
    // Only kFailed counts as a failure; kNoKolFile does not.
    if (outcome.result == TKolArchiveResult::kFailed) return false;
  }
  return true;
}
