/*
 * Runs the analysis window: a workspace child that reads its data in timed slices, then fills one
 * table and one chart per page for the chosen bet type. The constructor builds the tabs and posts
 * the first ReadStep; each ReadStep advances the TAnalysisRun by one slice and posts the next
 * until the run is done, when Finish fills the summary and problems, shows the pages and emits
 * finished. ShowType rebuilds every page's table, model, width and chart, and SizeToContents then
 * fits the window to the widest table plus a plot.
 */
#include "gui/views/analysis_view.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/fit_grid.h"
#include "gui/grid_setup.h"
#include "gui/qt_text.h"
#include "gui/views/analysis_charts.h"
#include "gui/views/card_grid_model.h"
#include "gui/views/card_grid_view.h"
#include "views/analysis_run.h"
#include "views/analysis_tables.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The room a child window leaves in the workspace, and the room of a plot.
constexpr int kSpareHeight = 22;
constexpr int kSpareWidth = 4;
constexpr int kChartWidth = 520;
constexpr int kWindowHeight = 560;
// Reading time between two turns of the event loop.
constexpr std::chrono::milliseconds kSlice(30);

}  // namespace

// The default odds come from the database; the second constructor accepts any lookup, for example
// from a test.
TAnalysis::TAnalysis(QMdiArea* workspace) : TAnalysis(workspace, DatabaseOdds()) {}

TAnalysis::TAnalysis(QMdiArea* workspace, TBetAnalysis::TOddsLookup odds)
    : workspace_(workspace), run_(std::make_unique<TAnalysisRun>(std::move(odds))) {
  setObjectName(QStringLiteral("Analysis"));
  // Qt deletes the window after it closes, so pointers to it are not to be kept past its close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Text("検証"));

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);

  auto* header = new QWidget(content);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  summary_ = GridLabel(QStringLiteral("Summary"), header);
  summary_->setText(Text("ANA.CSV の読込み中"));
  row->addWidget(summary_, 1);
  progress_ = new QProgressBar(header);
  progress_->setObjectName(QStringLiteral("ProgressBar1"));
  // A range of 0 to 1 at 0 shows an empty bar until the first slice sets the run's own range.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  row->addWidget(progress_);
  row->addWidget(new QLabel(Text("券種"), header));
  betType_ = new QComboBox(header);
  betType_->setObjectName(QStringLiteral("BetType"));
  for (int type = 0; type < kAnalysisTypes; ++type) betType_->addItem(ToQString(AnalysisTypeName(type)));
  // The bet type stays disabled until Finish, since no type can be shown before the run is done.
  betType_->setEnabled(false);
  row->addWidget(betType_);
  column->addWidget(header);

  problems_ = GridLabel(QStringLiteral("Problems"), content);
  problems_->setStyleSheet(QStringLiteral("color: #c00000"));
  problems_->hide();
  column->addWidget(problems_);

  pageControl1_ = new QTabWidget(content);
  pageControl1_->setObjectName(QStringLiteral("PageControl1"));
  pageControl1_->setTabPosition(QTabWidget::South);
  for (int page = 0; page < kAnalysisPages; ++page) {
    const auto at = static_cast<std::size_t>(page);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(page + 1));
    auto* sheetRow = new QHBoxLayout(sheet);
    sheetRow->setContentsMargins(0, 0, 0, 0);
    sheetRow->setSpacing(2);
    tables_[at] = std::make_unique<TAnalysisTable>(page);
    // Each model reads its own table, which tables_ keeps for the window's lifetime.
    models_[at] = new TCardGridModel(*tables_[at], this);
    grids_[at] = new TCardGridView(sheet, QStringLiteral("ListBox%1").arg(page + 1), *models_[at]);
    sheetRow->addWidget(grids_[at]);
    // The table gets a fixed width before the chart is added with stretch 1, so the chart takes
    // the rest of the row.
    FitTable(page);
    charts_[at] = new QChartView(sheet);
    charts_[at]->setObjectName(QStringLiteral("Chart%1").arg(page + 1));
    charts_[at]->setRenderHint(QPainter::Antialiasing);
    charts_[at]->setMinimumWidth(kChartWidth / 2);
    sheetRow->addWidget(charts_[at], 1);
    pageControl1_->addTab(sheet, ToQString(AnalysisPageName(page)));
  }
  column->addWidget(pageControl1_, 1);
  setWidget(content);
  // The keys go to the table of the page turned to.
  connect(pageControl1_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page >= 0 && page < kAnalysisPages) grids_[static_cast<std::size_t>(page)]->setFocus();
  });

  connect(betType_, &QComboBox::currentIndexChanged, this, [this](int type) {
    // Before the run is done a change of type shows nothing; Finish then shows whichever type is
    // selected.
    if (run_->Done()) ShowType(type);
  });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, &QWidget::close);

  workspace_->addSubWindow(this);
  move(0, 0);
  SizeToContents();
  grids_[0]->setFocus();
  // Reading starts once the window is on screen; each slice is one event,
  // so the program answers between them and closing the window ends it.
  QTimer::singleShot(0, this, &TAnalysis::ReadStep);
}

TAnalysis::~TAnalysis() = default;

void TAnalysis::closeEvent(QCloseEvent* event) {
  QMdiSubWindow::closeEvent(event);
  // Only an accepted close sets closed_, which makes a pending ReadStep return without reading.
  if (event->isAccepted()) closed_ = true;
}

void TAnalysis::ReadStep() {
  if (closed_) return;
  run_->Step(kSlice);
  progress_->setRange(0, run_->ProgressMaximum());
  progress_->setValue(run_->ProgressPosition());
  if (run_->Done()) {
    Finish();
  } else {
    // A zero-delay timer queues the next slice behind pending events, so painting and input are
    // handled in between.
    QTimer::singleShot(0, this, &TAnalysis::ReadStep);
  }
}

void TAnalysis::Finish() {
  run_->AppendSummaries();
  progress_->hide();
  summary_->setText(ToQString(AnalysisSummaryLine(run_->Bets(), run_->HasBets())));
  QStringList problems;
  for (const std::string& problem : run_->Problems()) {
    // Line breaks inside a problem become ": ", so each problem takes one line of the label.
    problems << ToQString(problem).replace(QLatin1Char('\n'), QStringLiteral(": "));
  }
  problems_->setText(problems.join(QLatin1Char('\n')));
  problems_->setVisible(!problems.isEmpty());
  betType_->setEnabled(true);
  ShowType(betType_->currentIndex());
  finished_ = true;
  emit finished();
}

void TAnalysis::ShowType(int type) {
  if (type < 0 || type >= kAnalysisTypes) return;
  if (betType_->currentIndex() != type) {
    // Setting the index emits currentIndexChanged, whose handler calls ShowType again once the run
    // is done; returning here avoids building the pages twice.
    betType_->setCurrentIndex(type);  // which shows it
    return;
  }
  for (int page = 0; page < kAnalysisPages; ++page) {
    const auto at = static_cast<std::size_t>(page);
    tables_[at]->Show(run_->Bets(), type);
    models_[at]->Reset();
    FitTable(page);
    // The model reset drops the selection, so the first cell is selected again.
    grids_[at]->SelectCell(0, 0);
    QChart* old = charts_[at]->chart();
    QChart* chart = NewAnalysisChart(page, tables_[at]->Points());
    chart->setTitle(ToQString(AnalysisTypeName(type) + " " + AnalysisPageName(page)) +
                    (tables_[at]->Points().empty() ? Text("（データなし）") : QString()));
    charts_[at]->setChart(chart);
    // setChart releases the previous chart rather than deleting it, so it is deleted here after
    // the swap.
    delete old;
  }
  SizeToContents();
}

// A table as wide as its texts.
void TAnalysis::FitTable(int page) {
  TCardGridView* grid = grids_[static_cast<std::size_t>(page)];
  // The limits are cleared first so that FitGrid can size the table freely after an earlier
  // setFixedWidth.
  grid->setMinimumWidth(0);
  grid->setMaximumWidth(QWIDGETSIZE_MAX);
  FitGrid(*grid);
  grid->setFixedWidth(grid->width());
}

// As wide as the widest table and a plot, as high as a full table of ranks,
// but never beyond the workspace less 4 pixels across and 22 down.
void TAnalysis::SizeToContents() {
  // A maximized or minimized window keeps the size of its state.
  if (isMaximized() || isMinimized()) return;
  int grid = 0;
  // With tables of 300 and 260 pixels in a 1000 by 700 workspace: min(996, 300+520+16 = 836) by
  // min(678, 560), so 836 by 560.
  for (TCardGridView* view : grids_) grid = std::max(grid, view->width());
  const QSize room = workspace_->viewport()->size();
  resize(std::min(room.width() - kSpareWidth, grid + kChartWidth + 16),
         std::min(room.height() - kSpareHeight, kWindowHeight));
}
