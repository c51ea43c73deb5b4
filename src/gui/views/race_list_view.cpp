/*
 * MDI child window with a tree of race keys grouped under years and, beside it, a grid of the
 * races for the chosen key. The grid stays hidden until a key is first shown. Showing a key,
 * refreshing after a fetch, or clicking a header all run Arrange, which changes the list under a
 * model reset, selects the list's selected race again, then grows and fits the window to the grid.
 * The grid's current row is fed back to list_.Select, so list_.Selected() follows the user, and
 * raceCardRequested hands over all shown races with that index. The two buttons run modal batch
 * and fetch dialogs on the list's races.
 */
#include "gui/views/race_list_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "gui/batch_dialog.h"
#include "gui/fit_grid.h"
#include "gui/import_dialog.h"
#include "gui/qt_text.h"
#include "gui/views/race_list_grid.h"
#include "gui/views/race_list_model.h"
#include "views/race_list_keys.h"

// The constructor sets this global. The destructor clears it only while it still points at that
// window, so a newer window keeps its claim.
TRaceListView* _RaceListView = nullptr;

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// What a tree item holds: the index of its key, or -1 for a year.
constexpr int kKeyRole = Qt::UserRole;

// The room a child window leaves in the workspace.
constexpr int kSpareHeight = 22;
constexpr int kSpareWidth = 4;

}  // namespace

TRaceListView::TRaceListView(QMdiArea* workspace, int kind, int region)
    : QMdiSubWindow(nullptr), workspace_(workspace), list_(kind, region) {
  _RaceListView = this;
  setObjectName(QStringLiteral("RaceListView"));
  // Closing deletes the window, so Esc in the tree ends it and its destructor runs.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(ToQString(RaceListCaption(kind)));

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  toolBar1_ = new QToolBar(content);
  toolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  button1_ = new QPushButton(Text("バッチモード(&B)"), toolBar1_);
  button1_->setObjectName(QStringLiteral("Button1"));
  // The buttons take no focus, so clicking them leaves focus in the tree or the grid.
  button1_->setFocusPolicy(Qt::NoFocus);
  button2_ = new QPushButton(Text("情報取得(&I)"), toolBar1_);
  button2_->setObjectName(QStringLiteral("Button2"));
  button2_->setFocusPolicy(Qt::NoFocus);
  toolBar1_->addWidget(button1_);
  toolBar1_->addWidget(button2_);
  connect(button1_, &QPushButton::clicked, this, &TRaceListView::Button1Click);
  connect(button2_, &QPushButton::clicked, this, &TRaceListView::Button2Click);
  column->addWidget(toolBar1_);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  treeView1_ = new QTreeWidget(content);
  treeView1_->setObjectName(QStringLiteral("TreeView1"));
  treeView1_->setHeaderHidden(true);
  // As wide as its labels (below): no scrolling sideways.
  treeView1_->header()->setSectionResizeMode(QHeaderView::Stretch);
  treeView1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  treeView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  treeView1_->setMouseTracking(true);  // hot tracking
  treeView1_->installEventFilter(this);
  // Year items hold -1, so double clicking them shows nothing.
  connect(treeView1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr && item->data(0, kKeyRole).toInt() >= 0) ShowRaces();
  });
  row->addWidget(treeView1_);

  panel1_ = new QWidget(content);
  panel1_->setObjectName(QStringLiteral("Panel1"));
  auto* panelLayout = new QHBoxLayout(panel1_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  model_ = new TRaceListModel(list_, this);
  raceList_ = new TRaceListGrid(panel1_, *model_);
  panelLayout->addWidget(raceList_);
  // Only Arrange shows the grid, so the window opens as the tree alone.
  panel1_->hide();
  row->addWidget(panel1_, 1);
  row->addStretch(0);
  column->addLayout(row, 1);

  connect(raceList_, &TRaceListGrid::openRequested, this,
          [this] { emit raceCardRequested(list_.Races(), list_.Selected()); });
  connect(raceList_, &TRaceListGrid::escapePressed, this, [this] { treeView1_->setFocus(); });
  connect(raceList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // Invalid indexes, as during a model reset, leave the list's selection alone.
            if (current.isValid()) list_.Select(current.row());
          });
  connect(raceList_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Header section s is race-list column s - 1, and clicks on the check column header are
    // ignored.
    if (section != TRaceListModel::kCheckColumn) HeaderClick(section - 1);
  });

  setWidget(content);
  BuildTree();

  // At the top left of the workspace: as wide as the tree, as high as the
  // main window was designed, within the workspace.
  workspace_->addSubWindow(this);
  // The height is capped at 320 and at the workspace less 22 pixels. For example, a viewport 300
  // high gives at most 278, but never less than the minimum size hint.
  const int client = workspace_->viewport()->height() - kSpareHeight;
  resize(std::max(treeView1_->width() + 160, minimumSizeHint().width()),
         std::max(std::min(320, client), minimumSizeHint().height()));
  move(0, 0);
  treeView1_->setFocus();
}

TRaceListView::~TRaceListView() {
  if (_RaceListView == this) _RaceListView = nullptr;
}

void TRaceListView::BuildTree() {
  // Each key is attached to the last year node met before it, so the tree's nodes must list every
  // year ahead of its keys.
  QTreeWidgetItem* year = nullptr;
  int widest = 0;
  const QFontMetrics metrics(treeView1_->font());
  for (const TRaceListNode& node : RaceListTree(list_.Keys())) {
    const QString label = ToQString(node.label);
    // Keys sit one level in, so they need one more indentation than years.
    widest = std::max(widest, metrics.horizontalAdvance(label) + (node.key >= 0 ? treeView1_->indentation() : 0));
    if (node.key < 0) {
      year = new QTreeWidgetItem(treeView1_, {label});
      year->setData(0, kKeyRole, -1);
    } else {
      auto* item = new QTreeWidgetItem(year, {label});
      item->setData(0, kKeyRole, node.key);
    }
  }
  // The width is fixed at the widest label plus an indentation, both frame edges, a scroll bar's
  // width and 8 pixels, so the labels fit whether or not the scroll bar shows.
  treeView1_->setFixedWidth(widest + treeView1_->indentation() + 2 * treeView1_->frameWidth() +
                            treeView1_->verticalScrollBar()->sizeHint().width() + 8);
  // The first key, shown in its year.
  if (QTreeWidgetItem* first = treeView1_->topLevelItem(0)) {
    first->setExpanded(true);
    if (first->childCount() > 0) treeView1_->setCurrentItem(first->child(0));
  }
}

bool TRaceListView::eventFilter(QObject* watched, QEvent* event) {
  // Enter toggles a year open or shut, or shows a key's races. Esc closes the window. Both keys
  // are consumed so the tree never handles them itself.
  if (watched == treeView1_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    QTreeWidgetItem* item = treeView1_->currentItem();
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (item == nullptr) return true;
        if (item->data(0, kKeyRole).toInt() < 0) {
          item->setExpanded(!item->isExpanded());
        } else {
          ShowRaces();
        }
        return true;
      case Qt::Key_Escape:
        close();
        return true;
      default:
        break;
    }
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

// Sizes are only adjusted in this state; a maximized or minimized window keeps the size the area
// gives it.
bool TRaceListView::Normal() const { return !isMaximized() && !isMinimized(); }

// Lays the window out at once, so that the sizes below are those shown.
void TRaceListView::ActivateLayouts() {
  // Without this, a size measured right after a change would be the old one.
  if (layout() != nullptr) layout()->activate();
  if (widget() != nullptr && widget()->layout() != nullptr) widget()->layout()->activate();
}

void TRaceListView::ShowRaces() {
  QTreeWidgetItem* item = treeView1_->currentItem();
  if (item == nullptr) return;
  const int key = item->data(0, kKeyRole).toInt();
  if (key < 0) return;
  // Another key, or the same one again: read afresh, every race checked.
  Arrange([&] { list_.Show(key); });
}

void TRaceListView::RaceDataUpdated() {
  // Refreshing and header clicks do nothing until some key has been shown.
  if (list_.ShownKey() < 0) return;
  Arrange([&] { list_.Refresh(); });
}

void TRaceListView::HeaderClick(int column) {
  if (list_.ShownKey() < 0) return;
  Arrange([&] { list_.ClickHeader(column); });
}

void TRaceListView::SelectRace(int dateNumber, int raceCode) {
  // A row outside the grid, such as -1, clears the grid's selection.
  raceList_->SelectRow(list_.SelectRace(dateNumber, raceCode));
}

void TRaceListView::Arrange(const std::function<void()>& change) {
  model_->Change(change);
  panel1_->show();
  // Selecting here also sends currentRowChanged, which passes the same row back to list_.Select.
  raceList_->SelectRow(list_.Selected());
  GrowToRows();
  FitToGrid();
  // Selecting again after resizing scrolls the row into view at the final size.
  raceList_->SelectRow(list_.Selected());
  raceList_->setFocus();
}

// Taller to show every row, within the workspace less 22 pixels, one row
// less at a time; never lower than it is.
void TRaceListView::GrowToRows() {
  if (!Normal()) return;
  ActivateLayouts();
  const int rowHeight = raceList_->verticalHeader()->defaultSectionSize();
  // This covers everything in the window but the grid's rows: title bar, tool bar, header and
  // frames.
  const int chrome = height() - raceList_->viewport()->height();
  const int limit = workspace_->viewport()->height() - kSpareHeight;
  int rows = model_->rowCount();
  while (rows > 0 && chrome + rows * rowHeight > limit) --rows;
  const int wanted = chrome + rows * rowHeight;
  // The window only grows here and never shrinks.
  if (wanted > height()) resize(width(), wanted);
}

// The columns fitted to their texts and the check column one row high and
// wide; the window as wide as the tree and the grid, within the workspace
// less 4 pixels (the grid narrower when it must be).
void TRaceListView::FitToGrid() {
  ActivateLayouts();
  FitGrid(*raceList_);
  const int lineWidth = raceList_->showGrid() ? 1 : 0;
  const int checkWidth = raceList_->verticalHeader()->defaultSectionSize() + lineWidth;
  // FitGrid's width for the check column is kept to work out how much the grid shrinks.
  const int fitted = raceList_->columnWidth(TRaceListModel::kCheckColumn);
  raceList_->setColumnWidth(TRaceListModel::kCheckColumn, checkWidth);
  if (!Normal()) return;
  // For example, a grid 500 wide whose check column went from 40 to 21 becomes 481.
  const int gridWidth = raceList_->width() - fitted + checkWidth;
  const int others = width() - panel1_->width();  // frame and tree
  const int limit = workspace_->viewport()->width() - kSpareWidth;
  // The result is clamped to the workspace's width less 4 pixels.
  resize(std::min(others + gridWidth, limit), height());
}

void TRaceListView::Button1Click() {
  std::vector<TRace> races = list_.BatchRaces();
  // An empty batch opens no dialog.
  if (races.empty()) return;
  TBatchProcess dialog(this, std::move(races));
  dialog.exec();
}

void TRaceListView::Button2Click() {
  std::vector<TRaceID> races = list_.FetchRaces();
  if (races.empty()) return;
  {
    TImport dialog(this, std::move(races));
    dialog.exec();
  }
  RaceDataUpdated();
}
