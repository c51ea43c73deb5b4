/*
 * Builds the race card window: a header with a tool bar, and five pages holding the runner grid
 * with its past-form grid, eight bet grids each under an odds line, and the result grid, each over
 * card_'s grid through its own model. Each change of race (construction, Move,
 * ActionJVDATAExecute) goes through ShowRace. ShowRace refills the texts, resets every model,
 * hides the pages and panels of bets the race lacks, refits the grids, resizes the window and
 * restores the selections. busy_ is held around these steps, so a step or fetch arriving meanwhile
 * is dropped. Grids that stand side by side are paired for scrolling and arrow keys, and Enter or
 * a double-click in them opens horse, person or past race windows.
 */
#include "gui/views/race_card_view.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>

#include "app/format_text.h"
#include "app/front_end.h"
#include "app/sjis.h"
#include "database/race_id.h"
#include "gui/fit_grid.h"
#include "gui/grid_setup.h"
#include "gui/import_dialog.h"
#include "gui/qt_text.h"
#include "gui/views/card_grid_model.h"
#include "gui/views/card_grid_view.h"
#include "gui/views/horse_data_view.h"
#include "gui/views/person_data_view.h"
#include "import/import_run.h"
#include "import/local_jvlink.h"

namespace {

// The Japanese captions and tool tips are UTF-8 literals.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The room a child window leaves in the workspace.
constexpr int kSpareHeight = 22;
// SizeToRows subtracts these from the workspace viewport's height and width.
constexpr int kSpareWidth = 4;

// Turns a grid id into its index in grids_, models_, panels_ and oddsLines_.
std::size_t At(TCardGridId id) { return static_cast<std::size_t>(id); }

// Bet type 0-7 maps to the ids that follow Tan in TCardGridId, so the eight bet grids have to stay
// consecutive there, in the order ArrangePages pairs with BetShown.
TCardGridId BetGrid(int type) { return static_cast<TCardGridId>(static_cast<int>(TCardGridId::Tan) + type); }

}  // namespace

TRaceCardView::TRaceCardView(QMdiArea* workspace, QWidget* opener, std::vector<TRace> races, int index,
                             std::string captionFormat, std::vector<int> highlights)
    : QMdiSubWindow(nullptr),
      workspace_(workspace),
      opener_(opener),
      card_(std::move(races), index, std::move(captionFormat), std::move(highlights)) {
  setObjectName(QStringLiteral("RaceCardView"));
  // Closing deletes the window with its models, shortcuts and widgets.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  BuildHeader(content);
  BuildPages(content);
  setWidget(content);
  // The keys are connected once the content is set as the window's widget.
  ConnectKeys();

  // At the top left of the workspace; the first page by what the race
  // holds, then the race.
  workspace_->addSubWindow(this);
  move(0, 0);
  // busy_ is held so nothing steps or fetches while the first race is shown.
  busy_ = true;
  card_.Show();
  ShowRace();
  // The page is chosen after ShowRace because ArrangePages may hide tabs and turn back to the card
  // page.
  pageControl1_->setCurrentIndex(card_.FirstPage());
  // Called directly as well, since currentChanged does not fire when the chosen page is already
  // the current one.
  FocusPage();
  busy_ = false;
}

// The keys go to the first grid shown on the page turned to.
void TRaceCardView::FocusPage() {
  // One entry per tab, in the order BuildPages adds them: card, 単勝, 馬連, 馬単 and results.
  static const TCardGridId first[] = {TCardGridId::HorseList, TCardGridId::Tan, TCardGridId::UmaRen,
                                      TCardGridId::UmaTan, TCardGridId::Result};
  const int page = pageControl1_->currentIndex();
  // A tab widget with no current page gives -1.
  if (page < 0 || page >= 5) return;
  if (TCardGridView* grid = Grid(first[page])) grid->setFocus();
}

void TRaceCardView::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  // Sized only the first time it is shown; after that ShowRace sizes the window itself.
  if (sized_) return;
  // The window's parts have their sizes once it is shown.
  sized_ = true;
  SizeToRows();
}

TRaceCardView::~TRaceCardView() = default;

void TRaceCardView::BuildHeader(QWidget* content) {
  auto* panel = new QWidget(content);
  panel->setObjectName(QStringLiteral("Header"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(2, 0, 0, 0);
  row->setSpacing(4);
  header_ = GridLabel(QStringLiteral("HeaderText"), panel);
  // Stretch 1 lets the header text take the width and pushes the tool bar to the right.
  row->addWidget(header_, 1);

  toolBar1_ = new QToolBar(panel);
  toolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  // Each action gets a shortcut that triggers it while focus is inside this window, so F5 and F9
  // act only on the window in use.
  auto action = [this](const char* name, const char* caption, const char* hint, const QKeySequence& key) {
    auto* a = new QAction(Text(caption), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(Text(hint));
    // Prior and Next pass an empty key; ConnectKeys binds Ctrl+PgUp and Ctrl+PgDn to them.
    if (!key.isEmpty()) {
      auto* shortcut = new QShortcut(key, this);
      shortcut->setContext(Qt::WidgetWithChildrenShortcut);
      connect(shortcut, &QShortcut::activated, a, &QAction::trigger);
    }
    toolBar1_->addAction(a);
    return a;
  };
  actionRV_ = action("ActionRV", "映", "JRAレーシングビュアー", QKeySequence(Qt::Key_F5));
  actionJVDATA_ = action("ActionJVDATA", "オ", "情報取得", QKeySequence(Qt::Key_F9));
  actionPrior_ = action("ActionPrior", "↑", "前のレース (Ctrl+PgUp)", QKeySequence());
  actionNext_ = action("ActionNext", "↓", "次のレース (Ctrl+PgDn)", QKeySequence());
  connect(actionRV_, &QAction::triggered, this, &TRaceCardView::ActionRVExecute);
  connect(actionJVDATA_, &QAction::triggered, this, &TRaceCardView::ActionJVDATAExecute);
  connect(actionPrior_, &QAction::triggered, this, &TRaceCardView::ActionPriorExecute);
  connect(actionNext_, &QAction::triggered, this, &TRaceCardView::ActionNextExecute);
  for (QAction* a : {actionRV_, actionJVDATA_, actionPrior_, actionNext_}) {
    // Tool bar buttons take no focus, so clicking one leaves the keys on the grid.
    if (QWidget* button = toolBar1_->widgetForAction(a)) button->setFocusPolicy(Qt::NoFocus);
  }
  row->addWidget(toolBar1_, 0);
  content->layout()->addWidget(panel);
}

TCardGridView* TRaceCardView::AddGrid(TCardGridId id, const QString& name, QWidget* parent) {
  // The model is parented to the window and reads card_'s grid of the same id.
  models_[At(id)] = new TCardGridModel(card_.Grid(id), this);
  auto* grid = new TCardGridView(parent, name, *models_[At(id)]);
  grids_[At(id)] = grid;
  // The panel defaults to the grid itself; AddBetPanel replaces it with the panel that wraps the
  // grid.
  panels_[At(id)] = grid;
  return grid;
}

QWidget* TRaceCardView::AddBetPanel(TCardGridId id, const QString& panelName, const QString& gridName,
                                    const QString& oddsName, QWidget* page) {
  auto* panel = new QWidget(page);
  panel->setObjectName(panelName);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The odds line sits above the grid, and the grid takes the panel's remaining height.
  oddsLines_[At(id)] = GridLabel(oddsName, panel);
  column->addWidget(oddsLines_[At(id)]);
  column->addWidget(AddGrid(id, gridName, panel), 1);
  // Hiding this panel in ArrangePages hides the odds line together with its grid.
  panels_[At(id)] = panel;
  page->layout()->addWidget(panel);
  return panel;
}

void TRaceCardView::BuildPages(QWidget* content) {
  pageControl1_ = new QTabWidget(content);
  pageControl1_->setObjectName(QStringLiteral("PageControl1"));
  pageControl1_->setTabPosition(QTabWidget::South);
  // The tab bar never takes focus, so the keys stay on the grids.
  pageControl1_->setFocusPolicy(Qt::NoFocus);
  pageControl1_->tabBar()->setMouseTracking(true);  // hot tracking
  // Each change of page moves focus to that page's first grid.
  connect(pageControl1_, &QTabWidget::currentChanged, this, [this] { FocusPage(); });

  auto newPage = [this](const char* name, const char* caption, int page) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(sheet);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    pageControl1_->addTab(sheet, Text(caption));
    // pages_ is indexed by the page constant, while setTabVisible and setCurrentIndex use tab
    // positions; both agree only because the tabs are added in the constants' order.
    pages_[static_cast<std::size_t>(page)] = sheet;
    return sheet;
  };

  // 出馬表: the runners, their past form beside them.
  QWidget* sheet1 = newPage("TabSheet1", "出馬表", kCardPage);
  auto* panel2 = new QWidget(sheet1);
  panel2->setObjectName(QStringLiteral("Panel2"));
  auto* panelColumn = new QVBoxLayout(panel2);
  panelColumn->setContentsMargins(0, 0, 0, 0);
  panelColumn->setSpacing(0);
  // The runner grid takes the panel's height, with its footer below.
  panelColumn->addWidget(AddGrid(TCardGridId::HorseList, QStringLiteral("HorseListView"), panel2), 1);
  footer1_ = GridLabel(QStringLiteral("Footer1"), panel2);
  panelColumn->addWidget(footer1_);
  sheet1->layout()->addWidget(panel2);
  sheet1->layout()->addWidget(AddGrid(TCardGridId::HorseInfo, QStringLiteral("HorseInfoListView"), sheet1));
  // Item 1 of the page's row is the past-form grid, which takes any spare width.
  static_cast<QHBoxLayout*>(sheet1->layout())->setStretch(1, 1);

  QWidget* sheet2 = newPage("TabSheet2", "単勝・複勝・枠連", kTanFukuPage);
  AddBetPanel(TCardGridId::Tan, "Tan", "KaimeTan", "OddsTan", sheet2);
  AddBetPanel(TCardGridId::Fuku, "Fuku", "KaimeFuku", "OddsFuku", sheet2);
  AddBetPanel(TCardGridId::WakuRen, "WakuRen", "KaimeWakuRen", "OddsWakuRen", sheet2);
  // A trailing stretch keeps the fixed-width bet panels packed at the left.
  static_cast<QHBoxLayout*>(sheet2->layout())->addStretch(1);

  QWidget* sheet3 = newPage("TabSheet3", "馬連・ワイド", kUmaRenPage);
  AddBetPanel(TCardGridId::UmaRen, "UmaRen", "KaimeUmaRen", "OddsUmaRen", sheet3);
  AddBetPanel(TCardGridId::Wide, "Wide", "KaimeWide", "OddsWide", sheet3);
  static_cast<QHBoxLayout*>(sheet3->layout())->addStretch(1);

  QWidget* sheet4 = newPage("TabSheet4", "馬単・３連複・３連単", kSanRenPage);
  AddBetPanel(TCardGridId::UmaTan, "UmaTan", "KaimeUmaTan", "OddsUmaTan", sheet4);
  AddBetPanel(TCardGridId::SanRenFuku, "SanRenFuku", "KaimeSanRenFuku", "OddsSanRenFuku", sheet4);
  AddBetPanel(TCardGridId::SanRenTan, "SanRenTan", "KaimeSanRenTan", "OddsSanRenTan", sheet4);
  static_cast<QHBoxLayout*>(sheet4->layout())->addStretch(1);

  // 成績表: the results, the pace and laps below.
  QWidget* sheet6 = newPage("TabSheet6", "成績表", kResultPage);
  // newPage gave the page a row, and a widget holds one layout, so the row is deleted before the
  // result page gets a column.
  delete sheet6->layout();
  auto* resultColumn = new QVBoxLayout(sheet6);
  resultColumn->setContentsMargins(0, 0, 0, 0);
  resultColumn->setSpacing(0);
  resultColumn->addWidget(AddGrid(TCardGridId::Result, QStringLiteral("ResultListView"), sheet6), 1);
  footer2_ = GridLabel(QStringLiteral("Footer2"), sheet6);
  resultColumn->addWidget(footer2_);

  content->layout()->addWidget(pageControl1_);
  // Item 1 of the content's column is the tab widget (item 0 is the header), which takes the
  // height.
  static_cast<QVBoxLayout*>(content->layout())->setStretch(1, 1);

  // Paired grids scroll together and the arrow keys cross between them.
  PairGrids(Grid(TCardGridId::HorseList), Grid(TCardGridId::HorseInfo));
  PairGrids(Grid(TCardGridId::Tan), Grid(TCardGridId::Fuku));

  // On the runner grid, Enter opens a horse or person window; on the result grid the same, in
  // result order; on the past-form grid, a past race card.
  connect(Grid(TCardGridId::HorseList), &TCardGridView::openRequested, this, &TRaceCardView::OpenFromCard);
  connect(Grid(TCardGridId::Result), &TCardGridView::openRequested, this, &TRaceCardView::OpenFromResult);
  connect(Grid(TCardGridId::HorseInfo), &TCardGridView::openRequested, this, &TRaceCardView::OpenPastRace);
}

void TRaceCardView::PairGrids(TCardGridView* left, TCardGridView* right) {
  // Each scroll bar sets the other, and the loop stops because setValue emits only when the value
  // changes.
  connect(left->verticalScrollBar(), &QScrollBar::valueChanged, right->verticalScrollBar(), &QScrollBar::setValue);
  connect(right->verticalScrollBar(), &QScrollBar::valueChanged, left->verticalScrollBar(), &QScrollBar::setValue);
  connect(left, &TCardGridView::exitRight, this, [left, right] {
    // When the right grid is hidden, as with the Fuku panel for a race without place bets, Right
    // in the last column does nothing.
    if (!right->isVisibleTo(right->window())) return;
    right->setFocus();
    // Focus crosses to the same row, in the first column on the right and the last column on the
    // left.
    right->SelectCell(left->currentIndex().row(), 0);
  });
  connect(right, &TCardGridView::exitLeft, this, [left, right] {
    left->setFocus();
    left->SelectCell(right->currentIndex().row(), left->Model().columnCount() - 1);
  });
}

void TRaceCardView::ConnectKeys() {
  auto key = [this](const QKeySequence& sequence, std::function<void()> handler) {
    auto* shortcut = new QShortcut(sequence, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(handler));
  };
  // Esc closes the window only when focus is inside it.
  key(QKeySequence(Qt::Key_Escape), [this] { close(); });
  // Space and Shift+Space turn the pages; with Alt they are not the window's.
  key(QKeySequence(Qt::Key_Space), [this] { StepPage(1); });
  key(QKeySequence(Qt::SHIFT | Qt::Key_Space), [this] { StepPage(-1); });
  key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { ActionPriorExecute(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { ActionNextExecute(); });
}

TCardGridView* TRaceCardView::Grid(TCardGridId id) const { return grids_[At(id)]; }
QWidget* TRaceCardView::Panel(TCardGridId id) const { return panels_[At(id)]; }
QLabel* TRaceCardView::OddsLine(TCardGridId id) const { return oddsLines_[At(id)]; }

void TRaceCardView::ShowRace() {
  setWindowTitle(ToQString(card_.Caption()));
  header_->setText(ToQString(card_.Header()));
  footer1_->setText(ToQString(card_.CardFooterText()));
  footer2_->setText(ToQString(card_.ResultFooterText()));
  for (int type = 0; type < kBetTypeCount; ++type) {
    // Only bet grids built by AddBetPanel have an odds line; the check skips a missing one.
    if (QLabel* line = oddsLines_[At(BetGrid(type))]) line->setText(ToQString(card_.OddsLineText(type)));
  }
  // Every model is reset before ArrangePages and the fits, so both see the new race's rows and
  // texts.
  for (TCardGridModel* model : models_) model->Reset();
  ArrangePages();

  // Every grid fitted to its texts; a bet grid of combinations to its
  // first row, the others being of the same widths and made as drawn.
  for (int i = 0; i < kCardGridCount; ++i) {
    const auto id = static_cast<TCardGridId>(i);
    TCardGridView* grid = grids_[static_cast<std::size_t>(i)];
    // Free of the last race's width, so that the fit may take its own.
    grid->setMinimumWidth(0);
    grid->setMaximumWidth(QWIDGETSIZE_MAX);
    // Bet grids of type 2 and above are fitted with argument 1, the other grids with -1.
    FitGrid(*grid, GridBetType(id) >= 2 ? 1 : -1);
    // Every grid but the past-form and result grids is then fixed at its fitted width; those two
    // can still stretch.
    if (id != TCardGridId::HorseInfo && id != TCardGridId::Result) grid->setFixedWidth(grid->width());
  }
  // The panels and pages take the grids' new widths at once, also those of
  // pages not shown.
  for (QWidget* panel : panels_) {
    if (panel->layout() != nullptr) panel->layout()->activate();
  }
  for (QWidget* page : pages_) page->layout()->activate();
  // Before the first show, showEvent does the sizing instead.
  if (sized_) SizeToRows();

  // The past-form grid takes the runner grid's highlight row, since the two grids show the same
  // runners row for row.
  Grid(TCardGridId::HorseList)->SelectCell(card_.HighlightRow(TCardGridId::HorseList), 2);
  Grid(TCardGridId::HorseInfo)->SelectCell(card_.HighlightRow(TCardGridId::HorseList), 0);
  Grid(TCardGridId::Result)->SelectCell(card_.HighlightRow(TCardGridId::Result), 3);
  // Every bet grid starts at its first cell.
  for (int type = 0; type < kBetTypeCount; ++type) Grid(BetGrid(type))->SelectCell(0, 0);
}

void TRaceCardView::ArrangePages() {
  // Each bet page's tab follows its first bet type and the other panels follow theirs; the 単勝, 馬連
  // and 馬単 panels are hidden only with their tabs.
  pageControl1_->setTabVisible(kTanFukuPage, card_.BetShown(0));
  Panel(TCardGridId::Fuku)->setVisible(card_.BetShown(1));
  Panel(TCardGridId::WakuRen)->setVisible(card_.BetShown(2));
  pageControl1_->setTabVisible(kUmaRenPage, card_.BetShown(3));
  Panel(TCardGridId::Wide)->setVisible(card_.BetShown(4));
  pageControl1_->setTabVisible(kSanRenPage, card_.BetShown(5));
  Panel(TCardGridId::SanRenFuku)->setVisible(card_.BetShown(6));
  Panel(TCardGridId::SanRenTan)->setVisible(card_.BetShown(7));
  const bool results = card_.HasResults();
  // Read before the result tab is hidden, so losing the results is still seen.
  const bool wasResults = pageControl1_->currentIndex() == kResultPage;
  pageControl1_->setTabVisible(kResultPage, results);
  // A hidden current tab, or a result page the new race no longer has, sends the window back to
  // the card page.
  if (!pageControl1_->isTabVisible(pageControl1_->currentIndex()) || (wasResults && !results)) {
    pageControl1_->setCurrentIndex(kCardPage);
  }
}

// As high as every runner row, one row less at a time until the window fits
// the workspace less 22 pixels; as wide as the workspace less 4.
void TRaceCardView::SizeToRows() {
  if (isMaximized() || isMinimized()) return;
  if (layout() != nullptr) layout()->activate();
  if (widget() != nullptr && widget()->layout() != nullptr) widget()->layout()->activate();
  TCardGridView* grid = Grid(TCardGridId::HorseList);
  const int rowHeight = grid->verticalHeader()->defaultSectionSize();
  // Chrome is the window's height less the page's, plus the footer, grid header and frames:
  // everything but the runner rows.
  const int page = pageControl1_->currentWidget()->height();
  const int chrome = height() - page + footer1_->sizeHint().height() + grid->horizontalHeader()->sizeHint().height() +
                     2 * grid->frameWidth();
  const int limit = workspace_->viewport()->height() - kSpareHeight;
  int rows = grid->Model().rowCount();
  while (rows > 0 && chrome + rows * rowHeight > limit) --rows;
  // The width is always the viewport's less 4, whatever the grids need.
  resize(workspace_->viewport()->width() - kSpareWidth, std::max(chrome + rows * rowHeight, minimumSizeHint().height()));
}

void TRaceCardView::StepPage(int step) {
  const int count = pageControl1_->count();
  int page = pageControl1_->currentIndex();
  for (int i = 0; i < count; ++i) {
    // The double modulo keeps negative steps in range: from page 0, a step of -1 with five tabs
    // gives (-1 % 5 + 5) % 5 = 4.
    page = ((page + step) % count + count) % count;
    // Hidden tabs are skipped; after count tries the loop stops, at the start page if every other
    // tab is hidden.
    if (pageControl1_->isTabVisible(page)) break;
  }
  pageControl1_->setCurrentIndex(page);
}

void TRaceCardView::Move(int step) {
  // With fewer than two races there is nothing to step to, and a step during another is dropped.
  if (busy_ || card_.Races().size() < 2) return;
  busy_ = true;
  card_.Move(step);
  ShowRace();
  busy_ = false;
  const TRace& race = card_.Race();
  // Emitted after busy_ is cleared, so the opener, such as a horse window's SelectRace, follows
  // the new race.
  emit raceSelected(race.DateNumber(), race.RaceCode());
}

void TRaceCardView::ActionPriorExecute() { Move(-1); }
void TRaceCardView::ActionNextExecute() { Move(1); }

void TRaceCardView::ActionJVDATAExecute() {
  // No fetch while busy or when the card says the race cannot be fetched.
  if (busy_ || !card_.CanFetch()) return;
  busy_ = true;
  {
    // The dialog lives in its own block, so it is destroyed before the race is read again.
    TImport dialog(this, std::vector<TRaceID>{static_cast<const TRaceID&>(card_.Race())});
    dialog.exec();
  }
  // The race is read again and shown, with whatever the import brought.
  card_.Reload();
  ShowRace();
  busy_ = false;
  emit raceDataUpdated();
}

TJVLink& TRaceCardView::JVLink1() {
  // An assigned jvlink_ takes precedence; otherwise a TLocalJVLink is made on first use and kept
  // for the window's life.
  if (jvlink_ != nullptr) return *jvlink_;
  if (!ownJVLink_) ownJVLink_ = std::make_unique<TLocalJVLink>();
  return *ownJVLink_;
}

void TRaceCardView::ActionRVExecute() {
  TJVLink& jvlink = JVLink1();
  const int code = jvlink.JVInit(ImportSoftwareId());
  // A negative init code is shown as a number, and JVClose is not called.
  if (code < 0) {
    FrontEnd().ShowInformation(std::to_string(code));
    return;
  }
  const TRace& race = card_.Race();
  // The date number padded to 8 digits, then the race code zero-padded to 8: 12345678 and 42 give
  // "1234567800000042".
  const std::string key = Format("%8d%08d", race.DateNumber(), race.RaceCode());
  // Only a result of 1 plays the video; any other result shows the message.
  if (jvlink.JVMVCheck(key) == 1) {
    jvlink.JVMVPlay(key);
  } else {
    FrontEnd().ShowInformation(SJ("公開映像がありません。"));
  }
  // Closed after either branch of a successful init.
  jvlink.JVClose();
}

void TRaceCardView::SelectRunner(int horseID, int horseNo) {
  // The runner and past-form grids share row numbers, so one lookup selects both, each keeping its
  // current column.
  const int row = card_.RunnerRow(TCardGridId::HorseList, horseID, horseNo);
  if (row >= 0) {
    Grid(TCardGridId::HorseList)->SelectCell(row, Grid(TCardGridId::HorseList)->currentIndex().column());
    Grid(TCardGridId::HorseInfo)->SelectCell(row, Grid(TCardGridId::HorseInfo)->currentIndex().column());
  }
  // The result grid is in result order, so it needs its own lookup; -1 leaves its selection alone.
  const int result = card_.RunnerRow(TCardGridId::Result, horseID, horseNo);
  if (result >= 0) Grid(TCardGridId::Result)->SelectCell(result, Grid(TCardGridId::Result)->currentIndex().column());
}

void TRaceCardView::OpenFromCard(int row, int column) {
  const THorse* horse = card_.RunnerAt(TCardGridId::HorseList, row);
  // Null when the row is not a runner.
  if (horse == nullptr) return;
  if (column == card_column::kJockey) {
    OpenPersonDataView(workspace_, kJockeyMaster, horse->JockeyCode());
  } else if (column == card_column::kTrainer) {
    OpenPersonDataView(workspace_, kTrainerMaster, horse->TrainerCode());
  } else {
    OpenHorseData(kCardOrder, row);
  }
}

void TRaceCardView::OpenFromResult(int row, int column) {
  const THorse* horse = card_.RunnerAt(TCardGridId::Result, row);
  if (horse == nullptr) return;
  if (column == result_column::kJockey) {
    OpenPersonDataView(workspace_, kJockeyMaster, horse->JockeyCode());
  } else if (column == result_column::kTrainer) {
    OpenPersonDataView(workspace_, kTrainerMaster, horse->TrainerCode());
  } else {
    OpenHorseData(kResultOrder, row);
  }
}

void TRaceCardView::OpenHorseData(int mode, int row) {
  // The horses in the order of the grid the runner was chosen in.
  const std::vector<THorse>& horses = card_.Race().Horses();
  // A copy in result order for the result grid; the card's own order otherwise, so that row
  // indexes the same horse.
  const std::vector<THorse> shown = mode == kResultOrder ? RankedRunners(horses) : horses;
  THorseDataView* view = OpenRunnersDataView(workspace_, this, card_.Race(), mode, shown, row);
  // Connected through this window: once it closes, nothing reaches it.
  connect(view, &THorseDataView::runnerSelected, this, &TRaceCardView::SelectRunner);
  emit horseDataOpened(view);
}

void TRaceCardView::OpenPastRace(int row, int column) {
  TRaceCard::TPastRaces past = card_.PastRaces(row, column);
  // A cell that gives no races opens nothing.
  if (past.races.empty()) return;
  auto* view = new TRaceCardView(workspace_, this, std::move(past.races), past.index, SJ("%2d走前"),
                                 std::move(past.highlights));
  view->show();
  // Past race cards are announced on their own signal.
  emit pastRaceCardOpened(view);
}
