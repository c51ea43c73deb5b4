// One meeting's record files (RA races, SE runners, HR payouts), with its
// races built a race day at a time when first asked for: a race card's
// past runs cost the days they were run on, not whole meetings. The files
// are read through once for the keys of the races and the rows of each
// race's runners and payouts, and kept open (so a file renamed over them
// meanwhile is not seen) until every race is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/record_file_handle.h"
#include "database/race_id.h"
#include "database/result.h"

class TMeetingFiles {
 public:
  // Reads the files of a race's meeting. A missing race file gives a
  // meeting without races; a missing runner or payout file, races without
  // them. A race or payout file that cannot be read, and any file of a
  // broken length, is reported.
  explicit TMeetingFiles(const TRaceID& race);

  // The meeting's races in key order (an equal key keeps the file order).
  std::size_t Count() const { return ids_.size(); }
  const TRaceID& Id(std::size_t i) const { return ids_[i]; }
  // The track code of race i, read from its race record.
  int Track(std::size_t i) const { return tracks_[i]; }

  // The position of a race, or Count() when the meeting does not hold it.
  std::size_t Find(const TRaceID& race) const;

  bool Built(std::size_t i) const { return built_[i]; }
  // Builds every race of race i's day (the run of races of its date) that
  // is not built yet, each with its runners, completed, and its payouts;
  // returns the positions built, in key order. Pending input goes through
  // after every race and every runner and payout record. Once every race is built the files are let go.
  std::vector<std::size_t> BuildDay(std::size_t i);
  // Builds every race not built yet, as BuildDay does.
  std::vector<std::size_t> BuildAll();
  bool Complete() const { return builtCount_ == races_.size(); }
  // Race i as built.
  const TResult& Race(std::size_t i) const { return races_[i]; }

 private:
  void BuildRace(std::size_t i);
  void LetGoWhenComplete();

  TRecordFileHandle ra_, se_, hr_;
  std::vector<TRaceID> ids_;
  std::vector<int> tracks_;
  std::vector<std::int64_t> raRows_;
  // The runner and payout rows of each race, in file order.
  std::vector<std::vector<std::int64_t>> runners_, payouts_;
  std::vector<TResult> races_;
  std::vector<bool> built_;
  std::size_t builtCount_ = 0;
};
