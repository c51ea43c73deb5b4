// The horse window without its widgets: a list of horses with every run
// of theirs, the one shown, the race the window was opened from, the
// caption, the particulars and the grid of runs with each cell's text and
// colours, moving through the list, and what a race card opened on one of
// the runs shows. The horse window shows it; the command line prints its
// grid.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "database/colours.h"
#include "database/horse.h"
#include "database/race.h"
#include "views/card_grid.h"

// How the window was opened, and so what its caption starts with.
inline constexpr int kSingleHorse = 0;  // a pedigree horse
inline constexpr int kCardOrder = 1;    // from the 出馬表: "%2s番 "
inline constexpr int kResultOrder = 2;  // from the 成績表: "%2s着 "

// The texts of the panel above the grid, CP932.
struct THorseParticulars {
  std::array<std::string, 4> pedigree;  // sire, dam, dam's sire, dam's dam
  std::string coat;
  std::string birthDate;
  std::string trainer;
  TColour trainerColour;
  std::string breeder;
  std::string area;
  std::string owner;
  std::array<std::string, 3> prizes;  // main, added, earned
};

// The ancestors the pedigree buttons name, as indexes of THorse's pedigree.
inline constexpr std::array<int, 4> kPedigreeButtons = {0, 1, 4, 5};

// Columns of the grid of runs.
namespace run_column {
inline constexpr int kDate = 0, kInterval = 1, kMeeting = 2, kName = 3, kCarried = 4, kJockey = 5, kTrainer = 6,
                     kField = 7, kHorseNo = 8, kPopularity = 9, kPlace = 10, kCourse = 11, kGoing = 12, kTime = 13,
                     kMargin = 14, kLast3F = 15, kStyle = 16, kFigure = 17, kBodyWeight = 18;
inline constexpr int kCount = 19;
}  // namespace run_column

// The caption of a horse shown from a race in a mode.
std::string HorseDataCaption(int mode, const TResult& opening, const THorse& horse);

// The particulars of a horse.
THorseParticulars HorseParticulars(const THorse& horse);

// The 競走名 cell of a run.
std::string RunNameText(const TResult& race);

// The runs of one horse, newest first; one empty row without runs. The
// opening race is the reference of the speed figures and of the colours.
class THorseRunsGrid : public TCardGrid {
 public:
  explicit THorseRunsGrid(const TResult& opening) : opening_(opening) {}
  // The horse shown (null: none) and the figures' reference.
  void SetHorse(THorse* horse, double level) {
    horse_ = horse;
    level_ = level;
  }

  int Columns() const override { return run_column::kCount; }
  std::string Caption(int column) const override;
  int Rows() const override;
  std::string Text(int row, int column) const override;
  TCellColours Colours(int row, int column) const override;

 private:
  // The run of a row; null outside the runs.
  THorseInfo55* Run(int row) const;
  const TResult& opening_;
  THorse* horse_ = nullptr;
  double level_ = 0;
};

class THorseData {
 public:
  // A window on `horses` at `index` (outside the list: the first), opened
  // from `opening` in `mode`. The horses come with all their runs
  // prepared (RunnersAsHorses with every run, ReadHorseWithRuns), so that
  // the grid shows the opening race too once it was run.
  THorseData(TRace opening, int mode, int index, std::vector<THorse> horses);
  THorseData(const THorseData&) = delete;
  THorseData& operator=(const THorseData&) = delete;

  const std::vector<THorse>& Horses() const { return horses_; }
  int Index() const { return index_; }
  int Mode() const { return mode_; }
  const TRace& Opening() const { return opening_; }
  double Level() const { return level_; }
  // The horse shown; an empty horse for an empty list.
  const THorse& Horse() const { return horses_[static_cast<std::size_t>(index_)]; }

  std::string Caption() const { return HorseDataCaption(mode_, opening_, Horse()); }
  THorseParticulars Particulars() const { return HorseParticulars(Horse()); }
  TCardGrid& Grid() { return grid_; }
  const TCardGrid& Grid() const { return grid_; }

  // Moves by `step` horses round the ends of the list. False (and nothing
  // done) with fewer than two horses.
  bool Move(int step);
  // The horse shown read again from the database (master record and
  // runs), keeping its entry in the opening race.
  void Reload();

  // The row of a run by its race; -1 when none.
  int RunRow(int dateNumber, int raceCode) const;
  // The row first selected: the opening race's run, else the first.
  int OpeningRow() const;

  // What a race card opened on the run of a row shows: the horse's runs,
  // that one first, this horse and then the others of the list picked
  // out. No races outside the runs.
  struct TRunRaces {
    std::vector<TRace> races;
    int index = 0;
    std::vector<int> highlights;
  };
  TRunRaces RunRaces(int row) const;

 private:
  TRace opening_;
  int mode_;
  int index_ = 0;
  std::vector<THorse> horses_;
  double level_ = 0;
  THorseRunsGrid grid_{opening_};
};

// The runners of a race with every run of theirs (the opening race too,
// once run), in the order of `shown` (the horses of a window's grid),
// matched by registration number when above 0, else by horse number; a
// horse of `shown` the race no longer lists stays as it is.
std::vector<THorse> RunnersWithAllRuns(const TResult& race, const std::vector<THorse>& shown);

// A horse with every run of it, read by registration number (with its
// master record); a horse the database does not know has number 0.
THorse ReadHorseWithRuns(int horseID);

// The registration number of an ancestor (0-13) of a horse, through the
// breeding horse master; 0 when it has none.
int AncestorHorseID(const THorse& horse, int ancestor);
