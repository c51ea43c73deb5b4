/*
 * Presents a core grid to Qt's views as a flat table. Counts, cell texts, colours and column
 * captions are read from the grid each time a view asks, and nothing is cached here, so Reset only
 * has to tell the attached views to drop what they hold and ask again.
 */
#include "gui/views/card_grid_model.h"

#include <QBrush>
#include <QColor>

#include "gui/qt_text.h"
#include "views/card_grid.h"

namespace {

// A colour of the core; one that stands for the window's own background
// leaves the grid's colour.
QVariant Brush(const std::optional<TColour>& colour) {
  // No colour, or one marked as the window's own, gives an empty variant, and Qt then paints with
  // the view's default brush.
  if (!colour.has_value() || colour->Window) return {};
  return QBrush(QColor(colour->R, colour->G, colour->B));
}

}  // namespace

TCardGridModel::TCardGridModel(const TCardGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

// A valid parent would be a cell, and cells have no children in a flat table, so only the root
// reports rows; the same holds for columns below.
int TCardGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Rows(); }

int TCardGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Columns(); }

QVariant TCardGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole: return ToQString(grid_.Text(index.row(), index.column()));
    case Qt::ForegroundRole: return Brush(grid_.Colours(index.row(), index.column()).text);
    case Qt::BackgroundRole: return Brush(grid_.Colours(index.row(), index.column()).back);
    default: return {};
  }
}

QVariant TCardGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only column captions are given; rows have no header text.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return ToQString(grid_.Caption(section));
}

void TCardGridModel::Reset() {
  // Nothing happens between begin and end because the grid has already changed; the pair alone
  // makes every view query counts and cells anew.
  beginResetModel();
  endResetModel();
}
