// The model of one grid of the race card window over the core's grid: the
// texts and colours of a cell are made when the view asks for them, so a
// grid of thousands of rows opens at once.
#pragma once

#include <QAbstractTableModel>

class TCardGrid;

class TCardGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  TCardGridModel(const TCardGrid& grid, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The grid's race changed: every row and column anew.
  void Reset();

 private:
  const TCardGrid& grid_;
};
