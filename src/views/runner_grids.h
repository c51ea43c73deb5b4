// The runner grids of the race card: the card (HorseListView), the past
// form (HorseInfoListView) and the results (ResultListView).
#pragma once

#include <string>

#include "views/card_grid.h"

class THorse;

// The colours of the horse-name cell of a horse: yellow for the first
// highlighted horse, green for the others, none for the rest.
TCellColours HighlightColours(const TCardRace& shown, int horseID);

// One row per runner in horse-number order; one empty row without runners.
class THorseListGrid : public TCardGrid {
 public:
  explicit THorseListGrid(TCardRace& shown) : shown_(shown) {}
  int Columns() const override;
  std::string Caption(int column) const override;
  int Rows() const override;
  std::string Text(int row, int column) const override;
  TCellColours Colours(int row, int column) const override;

 private:
  const THorse* Horse(int row) const;
  TCardRace& shown_;
};

// One row per runner, one column per past run (newest first), as many
// columns as the longest list of past runs and at least one.
class THorseInfoGrid : public TCardGrid {
 public:
  explicit THorseInfoGrid(TCardRace& shown) : shown_(shown) {}
  int Columns() const override;
  std::string Caption(int column) const override;
  int Rows() const override;
  std::string Text(int row, int column) const override;
  TCellColours Colours(int row, int column) const override;

 private:
  // The figure of a past run shown in a cell, 0 when it shows none.
  double Figure(int row, int column) const;
  TCardRace& shown_;
};

// One row per finisher record, in the result order.
class TResultGrid : public TCardGrid {
 public:
  explicit TResultGrid(TCardRace& shown) : shown_(shown) {}
  int Columns() const override;
  std::string Caption(int column) const override;
  int Rows() const override;
  std::string Text(int row, int column) const override;
  TCellColours Colours(int row, int column) const override;

  // The finisher of a row; null outside the rows.
  const THorse* Horse(int row) const;

 private:
  TCardRace& shown_;
};

// Columns of the card's grids by their captions.
namespace card_column {
inline constexpr int kHorseNo = 0, kMark = 1, kName = 2, kSexAge = 3, kCarried = 4, kJockey = 5, kTrainer = 6,
                     kBodyWeight = 7, kOdds = 8, kWinRate = 9, kFigure = 10, kInterval = 11, kStyle = 12;
}
namespace result_column {
inline constexpr int kPlace = 0, kHorseNo = 1, kMark = 2, kName = 3, kSexAge = 4, kCarried = 5, kJockey = 6,
                     kTrainer = 7, kTime = 8, kMargin = 9, kLast3F = 10, kStyle = 11, kFigure = 12, kOdds = 13,
                     kPopularity = 14, kBodyWeight = 15;
}
