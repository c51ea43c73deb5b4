// A race list without its widgets: the keys of one kind, the races of the
// key shown in the stored order, which of them are checked and which one is
// selected. The race list window shows it; its tests need no window.
#pragma once

#include <set>
#include <vector>

#include "database/key_info.h"
#include "database/race.h"

class TRaceList {
 public:
  // The keys of `kind` admitted by `region` (1 JRA races, 2 local and
  // overseas races), in the window's order.
  TRaceList(int kind, int region);

  int Kind() const { return kind_; }
  int Region() const { return region_; }
  const std::vector<TKeyInfo>& Keys() const { return keys_; }

  // Shows the races of key `key` (an index into Keys()): reads them, sorts
  // them by the stored order ("RaceList"/"Sort"), checks them all and
  // selects the first. An index outside the keys shows nothing.
  void Show(int key);
  // Reads the races of the shown key again and sorts them by the stored
  // order; the selected race stays selected (the first row when it has
  // gone) and races that were unchecked stay unchecked.
  void Refresh();
  // A click on the header of `column` (0-based): the next sort code is
  // stored and the races take its order, keeping selection and checks.
  void ClickHeader(int column);

  // The index of the key shown, -1 before any.
  int ShownKey() const { return shownKey_; }
  // The races shown, in their order, and the code of that order.
  const std::vector<TRace>& Races() const { return races_; }
  int SortCode() const { return sortCode_; }

  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  // The selected row, -1 when there is none (no races shown).
  int Selected() const { return selected_; }
  // Selects a row; one outside the races is ignored.
  void Select(int row);
  // Selects the race of a date number and race code, or the first row when
  // it is not listed; returns the row selected.
  int SelectRace(int dateNumber, int raceCode);

  // The checked races that can be predicted (data kind 2 to 7) and those
  // whose latest news can be fetched (data kind 2 to 6), in the order shown.
  std::vector<TRace> BatchRaces() const;
  std::vector<TRaceID> FetchRaces() const;

 private:
  // Sorts the races read by the stored order into the races shown,
  // selecting `selected` (the first row when it is not among them).
  void Arrange(const TRaceID* selected);

  int kind_;
  int region_;
  std::vector<TKeyInfo> keys_;
  int shownKey_ = -1;
  std::vector<TRace> read_;   // in the order they were read
  std::vector<TRace> races_;  // in the order shown
  std::set<TRaceID> unchecked_;
  int sortCode_ = 0;
  int selected_ = -1;
};
