/*
 * Keeps the keys of one kind and, for the key shown, its races both as read (read_) and sorted by
 * the stored sort code (races_). Checks are kept as the set of unchecked race identifiers, so they
 * follow a race through re-sorting and re-reading, while the selection is a row index that Arrange
 * rebuilds. Show must run first: until then Refresh does nothing and ClickHeader only stores the
 * new code.
 */
#include "views/race_list.h"

#include "app/settings.h"
#include "app/settings_keys.h"
#include "batch/batch_run.h"
#include "database/key_listing.h"
#include "database/race_reader.h"
#include "views/race_list_keys.h"
#include "views/race_list_order.h"

namespace {

// Read from the settings on every call, so every Arrange and every header click works from the
// current stored code, not a cached one.
int StoredSortCode() { return ReadInteger(ini::kRaceList, ini::kSort, ini::kSortDefault); }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

// The keys are listed and ordered once, here; nothing later reads them again.
TRaceList::TRaceList(int kind, int region)
    : kind_(kind), region_(region), keys_(OrderRaceListKeys(ListKeys(kind, region), kind)) {}

void TRaceList::Show(int key) {
  // An index outside the keys leaves everything shown before untouched.
  if (key < 0 || key >= static_cast<int>(keys_.size())) return;
  shownKey_ = key;
  read_ = RacesOfKey(keys_[static_cast<std::size_t>(key)]);
  // An empty unchecked set means every race starts checked.
  unchecked_.clear();
  Arrange(nullptr);
}

void TRaceList::Refresh() {
  if (shownKey_ < 0) return;
  const bool hadSelection = selected_ >= 0;
  TRaceID selected;
  // The selection is kept as the race identifier, since the row it names changes once the races
  // are read and sorted again.
  if (hadSelection) selected = races_[static_cast<std::size_t>(selected_)];
  read_ = RacesOfKey(keys_[static_cast<std::size_t>(shownKey_)]);
  // Only races still listed keep their mark; a race that comes back later
  // comes back checked, as a new one does.
  std::set<TRaceID> unchecked;
  for (const TRace& race : read_) {
    if (unchecked_.count(race) != 0) unchecked.insert(race);
  }
  unchecked_ = std::move(unchecked);
  Arrange(hadSelection ? &selected : nullptr);
}

void TRaceList::ClickHeader(int column) {
  // The code is stored even before any key is shown, so the next Show already sorts by it.
  WriteInteger(ini::kRaceList, ini::kSort, NextRaceListSortCode(StoredSortCode(), column));
  if (shownKey_ < 0) return;
  const bool hadSelection = selected_ >= 0;
  TRaceID selected;
  if (hadSelection) selected = races_[static_cast<std::size_t>(selected_)];
  // The unchecked set needs no work here: it holds races, not rows.
  Arrange(hadSelection ? &selected : nullptr);
}

void TRaceList::Arrange(const TRaceID* selected) {
  sortCode_ = StoredSortCode();
  races_ = read_;
  SortRaceList(races_, sortCode_);
  // The first row by default; SelectRace below replaces it when a race was selected.
  selected_ = races_.empty() ? -1 : 0;
  if (selected != nullptr) SelectRace(selected->DateNumber(), selected->RaceCode());
}

bool TRaceList::Checked(int row) const {
  if (row < 0 || row >= static_cast<int>(races_.size())) return false;
  // A row is checked when its race is absent from the unchecked set; rows outside the races count
  // as unchecked.
  return unchecked_.count(races_[static_cast<std::size_t>(row)]) == 0;
}

void TRaceList::SetChecked(int row, bool checked) {
  if (row < 0 || row >= static_cast<int>(races_.size())) return;
  const TRaceID& race = races_[static_cast<std::size_t>(row)];
  if (checked) {
    unchecked_.erase(race);
  } else {
    unchecked_.insert(race);
  }
}

void TRaceList::Select(int row) {
  if (row >= 0 && row < static_cast<int>(races_.size())) selected_ = row;
}

int TRaceList::SelectRace(int dateNumber, int raceCode) {
  // Reset before the search, so a race not listed leaves the first row selected (-1 when empty);
  // the first matching row wins.
  selected_ = races_.empty() ? -1 : 0;
  for (std::size_t i = 0; i < races_.size(); ++i) {
    if (races_[i].DateNumber() == dateNumber && races_[i].RaceCode() == raceCode) {
      selected_ = static_cast<int>(i);
      break;
    }
  }
  return selected_;
}

std::vector<TRace> TRaceList::BatchRaces() const {
  std::vector<TRace> races;
  for (std::size_t i = 0; i < races_.size(); ++i) {
    // Only checked races that BatchTakesRace accepts, in the order shown.
    if (Checked(static_cast<int>(i)) && BatchTakesRace(races_[i])) races.push_back(races_[i]);
  }
  return races;
}

std::vector<TRaceID> TRaceList::FetchRaces() const {
  std::vector<TRaceID> races;
  for (std::size_t i = 0; i < races_.size(); ++i) {
    // Data kinds 2 to 6 inclusive; a race of data kind 7 is left out here.
    if (Checked(static_cast<int>(i)) && InRange(races_[i].DataKind(), 2, 6)) races.push_back(races_[i]);
  }
  return races;
}
