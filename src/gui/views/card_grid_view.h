// A grid of the race card window: the grid font and row height, one cell
// selected, Enter or a double-click opens what the cell stands for, and
// the arrow keys leave it sideways towards its paired grid.
#pragma once

#include <QTableView>

class TCardGridModel;

class TCardGridView : public QTableView {
  Q_OBJECT

 public:
  TCardGridView(QWidget* parent, const QString& name, TCardGridModel& model);

  TCardGridModel& Model() const { return model_; }
  // Selects a cell and scrolls it into view; a row outside the grid
  // selects the first.
  void SelectCell(int row, int column);

 signals:
  // Enter or a double-click on a cell.
  void openRequested(int row, int column);
  // Right arrow in the last column, Left arrow in the first.
  void exitRight();
  void exitLeft();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TCardGridModel& model_;
};
