/*
 * The race list's table view, which turns mouse and key input into mark toggles and open or escape
 * requests. Presses on the check column toggle that row's mark through the model and skip the base
 * view, so neither the selection nor the current row moves. The press handler records in
 * checkPressed_ that it took the press, and the release handler then swallows the matching
 * release. The double-click handler sets the same flag, because the release of a double click's
 * second press still follows. Enter and double clicks elsewhere become openRequested, and Esc
 * becomes escapePressed, for the owning window to act on.
 */
#include "gui/views/race_list_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/grid_setup.h"
#include "gui/views/race_list_model.h"

// Selection is one whole row at a time with no editing. Tab leaves the grid rather than walking
// its cells. Header sections stay clickable because the list window answers section clicks.
TRaceListGrid::TRaceListGrid(QWidget* parent, TRaceListModel& model) : QTableView(parent), model_(model) {
  setObjectName(QStringLiteral("RaceList"));
  setModel(&model);
  SetUpGrid(*this);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setTabKeyNavigation(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(false);
}

int TRaceListGrid::SelectedRow() const {
  const QModelIndex current = currentIndex();
  // A current index alone is not enough, because its row must also be selected. After
  // clearSelection this returns -1 although a current index remains.
  return current.isValid() && selectionModel()->isRowSelected(current.row(), QModelIndex()) ? current.row() : -1;
}

void TRaceListGrid::SelectRow(int row) {
  // Any row outside the model, -1 included, clears the selection instead of selecting anything.
  if (row < 0 || row >= model_.rowCount()) {
    clearSelection();
    return;
  }
  // Column 1, the first race column rather than the check column, becomes current, and
  // ClearAndSelect with Rows replaces any earlier selection by the whole row.
  const QModelIndex index = model_.index(row, 1);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

bool TRaceListGrid::OnCheck(const QPoint& position) const {
  const QModelIndex index = indexAt(position);
  return index.isValid() && index.column() == TRaceListModel::kCheckColumn;
}

void TRaceListGrid::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  switch (event->key()) {
    case Qt::Key_Space: {
      if (modifiers & (Qt::AltModifier | Qt::ControlModifier)) {
        // Not the grid's: the selection stays as it is.
        event->ignore();
        return;
      }
      // Toggles the selected row's mark and moves on, within the races.
      const int row = SelectedRow();
      if (row < 0) return;
      model_.Toggle(row);
      // Shift steps upward. On row 0 with Shift the next row is -1, and on the last row without
      // Shift it is past the end, so in both cases the selection stays where it is.
      const int next = row + ((modifiers & Qt::ShiftModifier) ? -1 : 1);
      if (next >= 0 && next < model_.rowCount()) SelectRow(next);
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // With no selected row, Enter is consumed and does nothing.
      if (SelectedRow() >= 0) emit openRequested();
      return;
    case Qt::Key_Escape:
      emit escapePressed();
      return;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

// A press on a check mark toggles it; the selection and the focus stay
// where they were.
void TRaceListGrid::mousePressEvent(QMouseEvent* event) {
  // The grid still takes focus, so Space and Enter reach it afterwards.
  checkPressed_ = event->button() == Qt::LeftButton && OnCheck(event->position().toPoint());
  if (checkPressed_) {
    setFocus(Qt::MouseFocusReason);
    model_.Toggle(indexAt(event->position().toPoint()).row());
    return;
  }
  QTableView::mousePressEvent(event);
}

void TRaceListGrid::mouseReleaseEvent(QMouseEvent* event) {
  // The base view never saw this press, so its release must not reach it either.
  if (checkPressed_) {
    checkPressed_ = false;
    return;
  }
  QTableView::mouseReleaseEvent(event);
}

void TRaceListGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint position = event->position().toPoint();
  if (OnCheck(position)) {
    // The second press of a double click toggles again.
    checkPressed_ = true;
    model_.Toggle(indexAt(position).row());
    return;
  }
  // A double click on empty space does nothing; on a race it selects the row, then asks for it to
  // be opened.
  const QModelIndex index = indexAt(position);
  if (!index.isValid()) return;
  SelectRow(index.row());
  emit openRequested();
}
