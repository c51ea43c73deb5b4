// Sizes a grid to its contents.
#pragma once

class QTableView;

// Sets every column's width to (longest text of the column, its header
// included, in Shift-JIS bytes, as the grid's model shows them) × (half the font's pixel height, rounded
// up) + 3, then the grid's width to the sum of the column widths and one
// grid line each, plus 16 when the vertical scroll bar may show and the rows
// do not all fit, plus 4 when the grid has a frame. `measuredRows` >= 0
// measures only that many rows' texts: for grids filled row by row as they
// are drawn, whose columns hold texts of fixed widths.
void FitGrid(QTableView& grid, int measuredRows = -1);
