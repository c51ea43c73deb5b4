// The rows of one race in the SQL export: the race, its runners, payouts,
// final win and place odds, and the program's predictions (per horse and
// the bet candidates), and the removal of a race day's rows. They are
// recorded first and written after (by the export's writing thread).
#pragma once

#include <map>
#include <string>

#include "export/export_statements.h"
#include "export/row_buffer.h"

class TRace;
class TResultInfo;

// How many candidates of each combination bet type (枠連 … ３連単) are
// kept, best first; every win and place candidate is kept.
inline constexpr int kExportedCombinations = 10;

// The rows of races, recorded into a row buffer.
class TRaceRows {
 public:
  // Deletes every row of the races of one day of a meeting, and the day's
  // export record.
  void DeleteDay(TRowBuffer& out, int meeting, int date);
  // Records that a day of a meeting was exported from files of `signature`.
  void MarkDay(TRowBuffer& out, int meeting, int date, const std::string& signature);
  // Writes a race of `meeting` (its file number). When `scored`, the race's
  // horses have been loaded and scored, and its predictions are written.
  void Write(TRowBuffer& out, const TRace& race, int meeting, bool scored);

 private:
  void WriteRace(const TRace& race, int meeting, bool scored);
  void WriteRunners(const TRace& race);
  void WritePayouts(const TRace& race);
  void WriteOdds(const TRace& race);
  void WritePredictions(const TRace& race);
  void WriteBets(const TRace& race);
  TRowRecorder Row(TExportStatement statement) { return TRowRecorder(*out_, statement); }
  // The runner's owner name: the stored one, or the owner master's (read
  // once for the whole export, where each runner would search the file).
  const std::string& OwnerName(const TResultInfo& runner);

  TRowBuffer* out_ = nullptr;
  std::map<int, std::string> owners_;
  bool ownersRead_ = false;
};
