/*
 * Gives the program's table views one look. TGridCellDelegate lets the style paint a cell's
 * background and selection with the text taken out, then draws the text itself at a fixed inset.
 * SetUpGrid turns off wrapping and eliding to match, and it sets the row height from the font.
 * GridLabel makes plain-text labels in the same font.
 */
#include "gui/grid_setup.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>

#include "gui/fonts.h"

namespace {
constexpr int kTextLeft = 2;
}

void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  const QString text = background.text;
  // The base paint is given an empty text, so it draws the background, focus and selection but
  // cannot elide or pad the text.
  background.text.clear();
  QStyledItemDelegate::paint(painter, background, index);
  painter->save();
  // Clipping to the cell keeps a text longer than its column from spilling into the next cell.
  painter->setClipRect(option.rect);
  painter->setFont(background.font);
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const QRect rect = option.rect.adjusted(kTextLeft, 0, 0, 0);
  // Only the model's vertical alignment is kept. Text is always left-aligned on one line, so it
  // starts at the same inset that FitGrid allows for.
  painter->drawText(rect, static_cast<int>(background.displayAlignment & Qt::AlignVertical_Mask) | Qt::AlignLeft |
                              Qt::TextSingleLine, text);
  painter->restore();
}

void SetUpGrid(QTableView& grid) {
  grid.setFont(GridFont());
  grid.horizontalHeader()->setFont(GridFont());
  grid.setWordWrap(false);
  grid.setTextElideMode(Qt::ElideNone);
  // The delegate is parented to the grid, so it is deleted along with it.
  grid.setItemDelegate(new TGridCellDelegate(&grid));
  grid.verticalHeader()->setMinimumSectionSize(0);
  // Rows are the font's pixel size plus 3 pixels high; with the minimum set to 0, small fonts are
  // not held to a larger default height.
  grid.verticalHeader()->setDefaultSectionSize(QFontInfo(grid.font()).pixelSize() + 3);
}

QLabel* GridLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(GridFont());
  label->setTextFormat(Qt::PlainText);
  return label;
}
