/*
 * A read-only table view over a TCardGridModel that keeps a single cell current. Enter, Return and
 * double-clicks become openRequested with the cell's row and column. An unmodified Left in the
 * first column or Right in the last becomes exitLeft or exitRight, so the window holding the grid
 * can move focus to its neighbour. SelectCell is how the windows place the current cell after a
 * model reset.
 */
#include "gui/views/card_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "gui/grid_setup.h"
#include "gui/views/card_grid_model.h"

TCardGridView::TCardGridView(QWidget* parent, const QString& name, TCardGridModel& model)
    : QTableView(parent), model_(model) {
  setObjectName(name);
  setModel(&model);
  SetUpGrid(*this);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { emit openRequested(index.row(), index.column()); });
}

void TCardGridView::SelectCell(int row, int column) {
  // An empty grid has no cell to select, and a zero column count would give the clamp a high bound
  // of -1.
  if (model_.rowCount() == 0 || model_.columnCount() == 0) return;
  // A row outside the grid, such as -1 from a lookup that found nothing, falls back to the first;
  // a column is pulled to the nearest edge, so 9 in a five-column grid becomes 4.
  if (row < 0 || row >= model_.rowCount()) row = 0;
  column = std::clamp(column, 0, model_.columnCount() - 1);
  const QModelIndex index = model_.index(row, column);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void TCardGridView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (current.isValid()) emit openRequested(current.row(), current.column());
      return;
    case Qt::Key_Right:
      // Only a bare arrow leaves the grid; with Shift or Ctrl held, and in any other column, the
      // table moves as usual.
      if (event->modifiers() == Qt::NoModifier && current.isValid() && current.column() == model_.columnCount() - 1) {
        emit exitRight();
        return;
      }
      break;
    case Qt::Key_Left:
      if (event->modifiers() == Qt::NoModifier && current.isValid() && current.column() == 0) {
        emit exitLeft();
        return;
      }
      break;
    default:
      break;
  }
  // Every other key, and the arrows that stay inside the grid, get the table's own navigation.
  QTableView::keyPressEvent(event);
}
