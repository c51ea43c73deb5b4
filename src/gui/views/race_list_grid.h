// RaceList: the race list's grid. One row per race, selected whole; its
// first column holds the check marks, which a click or Space toggles
// without taking the selection there.
#pragma once

#include <QTableView>

class TRaceListModel;

class TRaceListGrid : public QTableView {
  Q_OBJECT

 public:
  TRaceListGrid(QWidget* parent, TRaceListModel& model);

  // The selected row, -1 when there is none.
  int SelectedRow() const;
  // Selects a row and scrolls it into view.
  void SelectRow(int row);

 signals:
  // Enter or a double-click on a race.
  void openRequested();
  // Esc.
  void escapePressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool OnCheck(const QPoint& position) const;

  TRaceListModel& model_;
  bool checkPressed_ = false;  // the press being released was on a mark
};
