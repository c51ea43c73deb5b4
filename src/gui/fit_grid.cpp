/*
 * Fits a table view's columns and overall width to the text it shows. Each cell's length is
 * counted in Shift-JIS bytes, and each byte is given half the font's pixel height. Column widths
 * are set first, one column at a time, and summed along with one grid line each. Room for the
 * vertical header, a possible scroll bar and the frame is then added before the view is resized.
 */
#include "gui/fit_grid.h"

#include <QAbstractItemModel>
#include <QFontInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "gui/qt_text.h"

namespace {

// Counting Shift-JIS bytes makes a full-width character count twice as wide as a half-width one,
// which matches the half-height width per byte below.
int Bytes(const QVariant& text) { return static_cast<int>(ToSjis(text.toString()).size()); }

}  // namespace

void FitGrid(QTableView& grid, int measuredRows) {
  const QAbstractItemModel* model = grid.model();
  if (model == nullptr) return;
  // Half the pixel height, rounded up: a 13-pixel font gives (13 + 1) / 2 = 7 pixels per byte.
  const int halfHeight = (QFontInfo(grid.font()).pixelSize() + 1) / 2;
  const int lineWidth = grid.showGrid() ? 1 : 0;
  int width = 0;
  grid.horizontalHeader()->setMinimumSectionSize(0);
  for (int column = 0; column < model->columnCount(); ++column) {
    int longest = Bytes(model->headerData(column, Qt::Horizontal, Qt::DisplayRole));
    // A negative count measures every row, and a count larger than the model is capped at its row
    // count.
    const int measured = measuredRows >= 0 ? std::min(measuredRows, model->rowCount()) : model->rowCount();
    for (int row = 0; row < measured; ++row) {
      longest = std::max(longest, Bytes(model->data(model->index(row, column), Qt::DisplayRole)));
    }
    // For example, a longest text of 10 bytes at 7 pixels per byte gives 10 × 7 + 3 = 73 pixels.
    const int columnWidth = longest * halfHeight + 3;
    grid.setColumnWidth(column, columnWidth);
    width += columnWidth + lineWidth;
  }
  if (grid.verticalHeader()->isVisible()) width += grid.verticalHeader()->width();
  if (grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row) rows += grid.rowHeight(row);
    const int header = grid.horizontalHeader()->isVisible() ? grid.horizontalHeader()->height() : 0;
    // The 16 pixels are added only when the rows together are taller than the room under the
    // header inside the frame.
    if (rows > grid.height() - header - 2 * grid.frameWidth()) width += 16;
  }
  if (grid.frameShape() != QFrame::NoFrame) width += 4;
  grid.resize(width, grid.height());
}
