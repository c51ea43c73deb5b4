// The race cache: every meeting file read once and kept (its races built a
// race day at a time when first asked for), races handed out
// with the day's latest news applied, the horse and foal indexes of each
// birth year kept in memory, and a group code for every meeting. It also
// keeps what the readers would otherwise open again and again: the race
// index of each year, the runs-by-horse index of each birth year and the
// horse and foal master files, open for reading single records.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/record_file_handle.h"
#include "database/race_id.h"
#include "database/result.h"

class TMeetingFiles;

class TCacheList {
 public:
  TCacheList();
  ~TCacheList();
  TCacheList(const TCacheList&) = delete;
  TCacheList& operator=(const TCacheList&) = delete;

  // The race of a key with its runners, payouts and the latest news of its
  // day applied; an empty race (Year 0) when the meeting has no such race.
  // The reference is valid until the next call (it is the one shared
  // result, or the kept race itself): copy what you keep (copies share the
  // race's data block).
  const TResult& Race(const TRaceID& race);

  // The group code of a race's meeting (0 when none was recorded).
  int GroupCode(const TRaceID& race) const;

  // (data row in UM/<year>.DAT, first row in SE/<year>.IDX) of a horse
  // number, reading UM/<year>.IDX on a miss; (-1, -1) when the index lacks
  // it (a failed lookup is not remembered). The foal index works the same
  // with SK/<year>.IDX.
  std::pair<int, int> HorseIndex(int horseID);
  std::pair<int, int> FoalIndex(int horseID);

  // The races of RA/<year>.IDX in file order, read on first use; null when
  // the file cannot be read (reported, and not remembered: the next
  // request reads it again).
  const std::vector<TRaceID>* RaceIndex(int year);

  // The rows of SE/<year>.IDX, read on first use; null when the file is
  // missing or its length is not a whole number of rows (reported), and
  // then not remembered.
  const std::string* RunsIndex(int year);

  // UM/<year>.DAT (or SK/<year>.DAT) open for reading records by row; null
  // when missing or of a broken length (reported), and then not
  // remembered.
  const TRecordFileHandle* HorseMaster(int year);
  const TRecordFileHandle* FoalMaster(int year);

  // Forgets the horse (or foal) index entries and the master file of a
  // birth year, the race index of a year, the runs-by-horse index of a
  // birth year, one meeting (by its file number), or everything.
  void ForgetHorseYear(int year);
  void ForgetFoalYear(int year);
  void ForgetRaceIndex(int year);
  void ForgetRunsIndex(int year);
  void ForgetMeeting(int fileNumber);
  void Clear();

  // How many meeting files have been read (for tests and benchmarks).
  int MeetingReads() const { return meetingReads_; }

 private:
  // At most this many meetings keep their files open (three each).
  static constexpr std::size_t kOpenMeetings = 160;
  void LimitOpenMeetings(int opened);

  std::unordered_map<int, std::unique_ptr<TMeetingFiles>> meetings_;
  std::deque<int> openMeetings_;
  std::unordered_map<int, int> groups_;
  std::unordered_map<int, std::pair<int, int>> horses_;
  std::unordered_map<int, std::pair<int, int>> foals_;
  std::map<int, std::vector<TRaceID>> raceIndexes_;
  std::map<int, std::string> runsIndexes_;
  std::map<int, TRecordFileHandle> horseMasters_;
  std::map<int, TRecordFileHandle> foalMasters_;
  TResult result_;
  int meetingReads_ = 0;
};

extern TCacheList* _CacheList;
