// The race list's grid model: a check column, then the twelve columns of
// the race list, over a TRaceList. Texts come from the core as the grid
// asks for them.
#pragma once

#include <QAbstractTableModel>
#include <functional>

class TRaceList;

class TRaceListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The column of the check marks; the race list's column c is grid column
  // c + 1.
  static constexpr int kCheckColumn = 0;

  TRaceListModel(TRaceList& list, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Toggles the check mark of a row.
  void Toggle(int row);
  // Lets `change` read or order the list's races anew.
  void Change(const std::function<void()>& change);

 private:
  TRaceList& list_;
};
