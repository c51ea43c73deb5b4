// A grid of the race card window without its widget: columns with their
// captions, rows, and for every cell its text (CP932, formatted as the
// window shows it) and its colours. The window's models show these; the
// command line prints the same texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/colours.h"
#include "database/race.h"

// The colours of one cell; an empty one keeps the grid's own colour.
struct TCellColours {
  std::optional<TColour> text;
  std::optional<TColour> back;

  friend bool operator==(const TCellColours&, const TCellColours&) = default;
};

class TCardGrid {
 public:
  virtual ~TCardGrid() = default;

  virtual int Columns() const = 0;
  // The caption of a column; "" outside the columns.
  virtual std::string Caption(int column) const = 0;
  virtual int Rows() const = 0;
  // The text of a cell; "" outside the grid. Formatted when asked for, so a
  // grid of thousands of rows costs nothing until its rows are shown.
  virtual std::string Text(int row, int column) const = 0;
  // The colours of a cell; none outside the grid.
  virtual TCellColours Colours(int row, int column) const = 0;
};

// The race the grids of a window show: loaded with its runners and their
// past runs and scored; the reference of its display indices; the
// registration numbers of the horses to pick out (the first in yellow,
// the others in green).
struct TCardRace {
  TRace race;
  double level = 0;
  std::vector<int> highlights;
};
