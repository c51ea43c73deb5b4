// The bet grids of the race card: the ranked candidates of a bet type with
// their probability, odds and expected value in percent. Rows are
// formatted as they are asked for, so the 4,896 trifecta candidates of a
// full field cost nothing until shown.
#pragma once

#include <string>

#include "views/card_grid.h"

// KaimeTan: rank, horse number, frame, name, win probability, odds,
// expected value.
class TTanGrid : public TCardGrid {
 public:
  explicit TTanGrid(TCardRace& shown) : shown_(shown) {}
  int Columns() const override;
  std::string Caption(int column) const override;
  int Rows() const override;
  std::string Text(int row, int column) const override;
  TCellColours Colours(int row, int column) const override;

 private:
  TCardRace& shown_;
};

// KaimeFuku, beside KaimeTan rank for rank: place probability, the odds
// range and the expected value at its low end.
class TFukuGrid : public TCardGrid {
 public:
  explicit TFukuGrid(TCardRace& shown) : shown_(shown) {}
  int Columns() const override;
  std::string Caption(int column) const override;
  int Rows() const override;
  std::string Text(int row, int column) const override;
  TCellColours Colours(int row, int column) const override;

 private:
  TCardRace& shown_;
};

// The grid of a combination bet type (2 枠連 … 7 ３連単): rank,
// combination, probability, odds, expected value.
class TCombinationGrid : public TCardGrid {
 public:
  TCombinationGrid(TCardRace& shown, int type) : shown_(shown), type_(type) {}
  int Type() const { return type_; }
  int Columns() const override;
  std::string Caption(int column) const override;
  int Rows() const override;
  std::string Text(int row, int column) const override;
  TCellColours Colours(int row, int column) const override;

 private:
  TCardRace& shown_;
  int type_;
};

// The colours of the rows of KaimeTan and KaimeFuku at a rank: magenta when
// the win candidate of that rank won, yellow when the place candidate did.
TCellColours TanFukuColours(const TRace& race, int row);
