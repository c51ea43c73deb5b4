/*
 * Table model over a TRaceList, with a check column followed by the race list's columns. Row count
 * and cell texts are read from the list each time the view asks, and check marks are stored in the
 * list through Checked and SetChecked. Change runs any re-reading or reordering inside a model
 * reset, so views drop their indexes and query everything again.
 */
#include "gui/views/race_list_model.h"

#include "gui/qt_text.h"
#include "views/race_list.h"
#include "views/race_list_row.h"

TRaceListModel::TRaceListModel(TRaceList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

int TRaceListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.Races().size());
}

int TRaceListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRaceListColumns + 1; }

QVariant TRaceListModel::data(const QModelIndex& index, int role) const {
  // A row past the list's end, such as a stale index after the list shrank, yields nothing.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (index.column() == kCheckColumn) {
    if (role == Qt::CheckStateRole) return list_.Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  // Grid column c shows race-list column c - 1, so grid column 3 shows RaceListCell(race, 2).
  return ToQString(RaceListCell(list_.Races()[static_cast<std::size_t>(index.row())], index.column() - 1));
}

QVariant TRaceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // The check column and any section past the last column get an empty caption.
  if (section <= kCheckColumn || section > kRaceListColumns) return QString();
  return ToQString(RaceListCaptions()[static_cast<std::size_t>(section - 1)]);
}

Qt::ItemFlags TRaceListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // No cell is editable, and only the check column is checkable.
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == kCheckColumn) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

bool TRaceListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != kCheckColumn || role != Qt::CheckStateRole) return false;
  // Any value other than Qt::Checked clears the mark, and only this one cell is reported as
  // changed.
  list_.SetChecked(index.row(), value.toInt() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

void TRaceListModel::Toggle(int row) {
  if (row < 0 || row >= rowCount()) return;
  // Toggle goes through setData, so views receive the same dataChanged signal as after a click.
  setData(index(row, kCheckColumn), list_.Checked(row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void TRaceListModel::Change(const std::function<void()>& change) {
  // The reset drops each view's selection, so callers must select again afterwards, as Arrange
  // does.
  beginResetModel();
  change();
  endResetModel();
}
