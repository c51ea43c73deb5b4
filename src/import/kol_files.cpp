/*
 * Reads KOL_ODS_1999 records as races, loads one date's KOL file into a map keyed by race, merges
 * incoming records into that map, and writes the maps of many dates back. A file's record order is
 * the map's key order, because the writer joins the map's values as it iterates them. The writer
 * puts each file into "<path>.tmp<pid>", flushes all of them, and only then renames them into
 * place. These are the temporary names that RemoveLeftoverTemporaries deletes after a killed run.
 */
#include "import/kol_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "app/file_io.h"
#include "app/file_system.h"
#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/record_file.h"
#include "app/sjis.h"
#include "database/database_files.h"
#include "database/jv_records.h"
#include "database/odds_data.h"
#include "database/record_fields.h"

namespace {

namespace kol = jv::kol;

// The message gives the path, a fixed "cannot write" text and the system's error text, converted
// to Shift-JIS.
void ReportWriteProblem(const std::string& path, int error) {
  FrontEnd().ShowError(path + "\n" + SJ("書き込めません。") + "(" + Utf8ToSjis(std::strerror(error)) + ")");
}

// One KOL file on its way: the temporary file beside it.
struct TPendingFile {
  std::string path;
  std::string temp;
  // -1 marks a descriptor that is closed or was never opened, so discard closes only the open
  // ones.
  int fd = -1;
};

}  // namespace

TRaceID KolRaceID(std::string_view record) {
  TRaceID race;
  // A short record gives a default TRaceID instead of reading past its end.
  if (record.size() < static_cast<std::size_t>(kol::kLength)) return race;
  race.Year = static_cast<std::int16_t>(Number(record, kol::kYear));
  race.Month = static_cast<std::int8_t>(Number(record, kol::kMonth));
  race.Day = static_cast<std::int8_t>(Number(record, kol::kDay));
  // The KOL venue number goes through KolVenue; a number it maps to 0 gives venue 0, which
  // IsKolRace rejects.
  race.Venue = static_cast<std::uint8_t>(KolVenue(Number(record, kol::kVenueIndex)));
  race.Meeting = static_cast<std::int8_t>(Number(record, kol::kMeeting));
  race.MeetingDay = static_cast<std::int8_t>(Number(record, kol::kMeetingDay));
  race.RaceNo = static_cast<std::int8_t>(Number(record, kol::kRaceNo));
  return race;
}

bool IsKolRace(std::string_view record) {
  if (record.size() < static_cast<std::size_t>(kol::kLength)) return false;
  auto within = [&record](jv::TField field, int low, int high) {
    const int value = Number(record, field);
    return value >= low && value <= high;
  };
  // Meeting and meeting day may be 0, but month, day and race number may not.
  return KolVenue(Number(record, kol::kVenueIndex)) != 0 && within(kol::kYear, 1, 9999) &&
         within(kol::kMonth, 1, 12) && within(kol::kDay, 1, 31) && within(kol::kMeeting, 0, 99) &&
         within(kol::kMeetingDay, 0, 99) && within(kol::kRaceNo, 1, 99);
}

int KolRecordDate(std::string_view record) {
  if (record.size() < static_cast<std::size_t>(kol::kLength)) return 0;
  return Number(record, kol::kRecordDate);
}

bool ReadKolFile(int date, TKolSet& set) {
  std::string data;
  const TRecordFileResult read = ReadRecordFile(NumberedFilePath("KOL", date), kol::kLength, data, false);
  // A date with no KOL file yet starts from an empty set, and that is not an error.
  if (read == TRecordFileResult::kMissing) return true;
  if (read == TRecordFileResult::kProblem) return false;
  const std::size_t length = static_cast<std::size_t>(kol::kLength);
  for (std::size_t i = 0; i < RecordCount(data, length); ++i) {
    const std::string_view record = std::string_view(data).substr(i * length, length);
    // emplace keeps the first record of a race that appears twice in the file and drops the later
    // ones.
    set.emplace(KolRaceID(record), std::string(record));
  }
  return true;
}

bool MergeKolRecord(TKolSet& set, std::string_view record) {
  auto [it, inserted] = set.emplace(KolRaceID(record), std::string(record));
  if (inserted) return true;
  // A tie keeps the stored record: stored 20240105 and incoming 20240105 gives false, while
  // incoming 20240106 replaces it.
  if (KolRecordDate(it->second) >= KolRecordDate(record)) return false;
  it->second.assign(record);
  return true;
}

bool WriteKolFiles(const std::map<int, TKolSet>& sets) {
  // With no dates to write, not even the KOL folder is created.
  if (sets.empty()) return true;
  const std::string folder = DataFolder() + "KOL";
  if (!CreateFolderChain(folder)) {
    ReportWriteProblem(folder, errno);
    return false;
  }
  std::vector<TPendingFile> files;
  // discard closes every descriptor still open and unlinks every staged temporary, including the
  // one whose write has just failed.
  auto discard = [&files] {
    for (TPendingFile& f : files) {
      if (f.fd >= 0) close(f.fd);
      fsys::Unlink(f.temp);
    }
  };
  // Every file whole in a temporary file and on the disk first.
  for (const auto& [date, set] : sets) {
    TPendingFile file;
    file.path = NumberedFilePath("KOL", date);
    file.temp = file.path + ".tmp" + std::to_string(getpid());
    std::string data;
    // Each record is kol::kLength bytes, so the reserve is exact.
    data.reserve(set.size() * static_cast<std::size_t>(kol::kLength));
    for (const auto& entry : set) data += entry.second;
    file.fd = fsys::Open(file.temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file.fd < 0) {
      const int error = errno;
      discard();
      ReportWriteProblem(file.path, error);
      return false;
    }
    // The file is added before its write, so a failed write's temporary is discarded along with
    // the rest.
    files.push_back(file);
    if (!WriteAll(file.fd, data.data(), data.size())) {
      const int error = errno;
      discard();
      ReportWriteProblem(file.path, error);
      return false;
    }
  }
  for (TPendingFile& f : files) {
    const int synced = fsync(f.fd);
    // errno is saved before close, which can change it; the report gives fsync's error if fsync
    // failed, and otherwise close's.
    const int error = errno;
    const int closed = close(f.fd);
    f.fd = -1;
    if (synced != 0 || closed != 0) {
      const std::string path = f.path;
      discard();
      ReportWriteProblem(path, synced != 0 ? error : errno);
      return false;
    }
  }
  // Then into place, and the folder's new entries on the disk too.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (fsys::Rename(files[i].temp, files[i].path) != 0) {
      const int error = errno;
      // The failed rename's temporary and all later ones are removed; files renamed before it have
      // already replaced their KOL files.
      for (std::size_t j = i; j < files.size(); ++j) fsys::Unlink(files[j].temp);
      ReportWriteProblem(files[i].path, error);
      return false;
    }
  }
  // Syncing the folder writes the renames themselves to the disk; a failure here is ignored, since
  // every file is already in place.
  const int dir = fsys::Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}
