/*
 * Builds the horse window: a tool bar, a panel of pedigree, people and particulars labels, and a
 * race list over data_'s grid through one model. Each change of horse (construction, Move, Reload)
 * goes through ShowHorse. ShowHorse refills the labels from data_.Particulars(), resets the model,
 * refits the grid, resizes the window and selects the opening race's run. busy_ is held around
 * these steps, so a step or reload that arrives meanwhile is dropped. Opening a run, an ancestor
 * or a person makes a new child window in the same workspace; race card and horse windows are also
 * announced through signals.
 */
#include "gui/views/horse_data_view.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/sjis.h"
#include "database/horse_reader.h"
#include "gui/fit_grid.h"
#include "gui/fonts.h"
#include "gui/qt_text.h"
#include "gui/views/card_grid_model.h"
#include "gui/views/card_grid_view.h"
#include "gui/views/person_data_view.h"
#include "gui/views/race_card_view.h"

namespace {

// The Japanese captions and tool tips are UTF-8 literals.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The room a child window leaves in the workspace.
constexpr int kSpareHeight = 22;
// SizeToRows subtracts these from the workspace viewport's height and width.
constexpr int kSpareWidth = 4;

QLabel* PanelText(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(GridFont());
  label->setTextFormat(Qt::PlainText);
  // At least eighteen '0' digits wide in the grid font, so a short or empty text still keeps its
  // column at a set width.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 18);
  return label;
}

QPushButton* PanelButton(const QString& name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(Text(caption), parent);
  button->setObjectName(name);
  // With no focus the button never takes the keys away from the race list when clicked.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFlat(true);
  return button;
}

}  // namespace

THorseDataView::THorseDataView(QMdiArea* workspace, QWidget* opener, TRace opening, int mode, int index,
                               std::vector<THorse> horses)
    : QMdiSubWindow(nullptr),
      workspace_(workspace),
      opener_(opener),
      data_(std::move(opening), mode, index, std::move(horses)) {
  setObjectName(QStringLiteral("HorseDataView"));
  // Closing deletes the window, and with it the model, the shortcuts and the widgets parented to
  // it.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  toolBar1_ = new QToolBar(content);
  toolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  actionPrior_ = toolBar1_->addAction(Text("↑"), this, &THorseDataView::ActionPriorExecute);
  actionPrior_->setObjectName(QStringLiteral("ActionPrior"));
  actionPrior_->setToolTip(Text("前の馬"));
  actionNext_ = toolBar1_->addAction(Text("↓"), this, &THorseDataView::ActionNextExecute);
  actionNext_->setObjectName(QStringLiteral("ActionNext"));
  actionNext_->setToolTip(Text("次の馬"));
  column->addWidget(toolBar1_);

  // BuildPanel adds the panel to the content's layout itself, so the panel sits after the tool bar
  // and before the race list.
  BuildPanel(content);

  // The model is made once over data_'s grid; ShowHorse resets it for each horse instead of making
  // a new one.
  model_ = new TCardGridModel(data_.Grid(), this);
  raceList_ = new TCardGridView(content, QStringLiteral("RaceList"), *model_);
  raceList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Stretch 1 gives the race list all the height the tool bar and panel leave.
  column->addWidget(raceList_, 1);
  connect(raceList_, &TCardGridView::openRequested, this, &THorseDataView::OpenRun);
  setWidget(content);

  // A window-with-children shortcut fires only while focus is inside this window, so several horse
  // windows can hold the same keys.
  auto key = [this](const QKeySequence& sequence, std::function<void()> handler) {
    auto* shortcut = new QShortcut(sequence, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(handler));
  };
  key(QKeySequence(Qt::Key_Escape), [this] { close(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { ActionPriorExecute(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { ActionNextExecute(); });
  key(QKeySequence(Qt::Key_F5), [this] { Reload(); });

  // The window goes into the workspace before ShowHorse, so SizeToRows can read the viewport and
  // the window frame.
  workspace_->addSubWindow(this);
  move(0, 0);
  // busy_ is held as in Move and Reload while the first horse is shown.
  busy_ = true;
  ShowHorse();
  busy_ = false;
  raceList_->setFocus();
}

THorseDataView::~THorseDataView() = default;

void THorseDataView::BuildPanel(QWidget* content) {
  auto* panel1 = new QWidget(content);
  panel1->setObjectName(QStringLiteral("Panel1"));
  auto* grid = new QGridLayout(panel1);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);

  static const char* const pedigreeNames[] = {"SpeedButtonM", "SpeedButtonF", "SpeedButtonMF", "SpeedButtonMM"};
  static const char* const pedigreeCaptions[] = {"父(&1)", "母(&2)", "母父(&5)", "母母(&6)"};
  static const char* const pedigreeTexts[] = {"M", "F", "FM", "FF"};
  // Row i holds pedigree i in columns 0-1 and, for i below 3, person i in columns 2-3.
  for (int i = 0; i < 4; ++i) {
    auto* button = PanelButton(QString::fromLatin1(pedigreeNames[i]), pedigreeCaptions[i], panel1);
    // The captured i chooses which of the four ancestors OpenAncestor looks up.
    connect(button, &QPushButton::clicked, this, [this, i] { OpenAncestor(i); });
    pedigreeButtons_[static_cast<std::size_t>(i)] = button;
    pedigreeTexts_[static_cast<std::size_t>(i)] = PanelText(QString::fromLatin1(pedigreeTexts[i]), panel1);
    grid->addWidget(button, i, 0);
    grid->addWidget(pedigreeTexts_[static_cast<std::size_t>(i)], i, 1);
  }
  static const char* const personNames[] = {"SpeedButtonTrainer", "SpeedButtonBreeder", "SpeedButtonOwner"};
  static const char* const personCaptions[] = {"調教師(&T)", "生産者(&B)", "馬主(&O)"};
  static const char* const personTexts[] = {"TrainerName", "BreederName", "OwnerName"};
  for (int i = 0; i < 3; ++i) {
    auto* button = PanelButton(QString::fromLatin1(personNames[i]), personCaptions[i], panel1);
    connect(button, &QPushButton::clicked, this, [this, i] { OpenPerson(i); });
    personButtons_[static_cast<std::size_t>(i)] = button;
    personTexts_[static_cast<std::size_t>(i)] = PanelText(QString::fromLatin1(personTexts[i]), panel1);
    grid->addWidget(button, i, 2);
    grid->addWidget(personTexts_[static_cast<std::size_t>(i)], i, 3);
  }
  static const char* const labelNames[] = {"SpeedButton2",  "SpeedButton8",  "SpeedButton9",
                                           "SpeedButton10", "SpeedButton11", "SpeedButton12"};
  static const char* const labelCaptions[] = {"産地", "毛色", "生年月日", "本賞金", "付加賞金", "収得賞金"};
  static const char* const staticNames[] = {"Area",      "Keiro",      "BirthDate",
                                            "HonSyokin", "FukaSyokin", "SyutokuSyokin"};
  // 産地 beside 母母, 毛色 and 生年月日 on one line, the three earnings below.
  static const int rows[] = {3, 4, 4, 5, 6, 7};
  static const int columns[] = {2, 0, 2, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(Text(labelCaptions[i]), panel1);
    label->setObjectName(QString::fromLatin1(labelNames[i]));
    label->setAlignment(Qt::AlignCenter);
    auto* text = PanelText(QString::fromLatin1(staticNames[i]), panel1);
    staticTexts_[static_cast<std::size_t>(i)] = text;
    grid->addWidget(label, rows[i], columns[i]);
    // The three earnings (i from 3) span columns 1-3; for example 本賞金 has its label at row 5,
    // column 0, and its text across columns 1 to 3.
    grid->addWidget(text, rows[i], columns[i] + 1, 1, i >= 3 ? 3 : 1);
  }
  // Column 3, the person texts, takes any spare width.
  grid->setColumnStretch(3, 1);
  content->layout()->addWidget(panel1);
}

void THorseDataView::ShowHorse() {
  setWindowTitle(ToQString(data_.Caption()));
  const THorseParticulars p = data_.Particulars();
  for (std::size_t i = 0; i < 4; ++i) pedigreeTexts_[i]->setText(ToQString(p.pedigree[i]));
  personTexts_[0]->setText(ToQString(p.trainer));
  // The trainer's name takes the core's colour unless that colour is marked as the window's.
  QPalette palette = personTexts_[0]->palette();
  if (!p.trainerColour.Window) {
    palette.setColor(QPalette::WindowText, QColor(p.trainerColour.R, p.trainerColour.G, p.trainerColour.B));
  }
  personTexts_[0]->setPalette(palette);
  personTexts_[1]->setText(ToQString(p.breeder));
  personTexts_[2]->setText(ToQString(p.owner));
  staticTexts_[0]->setText(ToQString(p.area));
  staticTexts_[1]->setText(ToQString(p.coat));
  staticTexts_[2]->setText(ToQString(p.birthDate));
  for (std::size_t i = 0; i < 3; ++i) staticTexts_[3 + i]->setText(ToQString(p.prizes[i]));

  // The model is reset before FitGrid, so the fit measures the new horse's texts.
  model_->Reset();
  // Any width bounds the last fit left are lifted, so the grid can narrow as well as widen for
  // this horse.
  raceList_->setMinimumWidth(0);
  raceList_->setMaximumWidth(QWIDGETSIZE_MAX);
  FitGrid(*raceList_);
  // SizeToRows runs after the fit because it reads the grid's new width.
  SizeToRows();

  // The opening race's run selected, as the last row shown when the rows
  // above fill the grid.
  const int row = data_.OpeningRow();
  // SelectCell falls back to the first row when the opening race's row is outside the grid.
  raceList_->SelectCell(row, 0);
  raceList_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtBottom);
}

// As high as every run, up to the workspace less 22 pixels, and as wide as
// the grid (never wider than the workspace less 4).
void THorseDataView::SizeToRows() {
  // A maximized or minimized window keeps the size the workspace gives it.
  if (isMaximized() || isMinimized()) return;
  // The layout is activated first, so the widths and heights read below belong to the new horse.
  if (widget() != nullptr && widget()->layout() != nullptr) widget()->layout()->activate();
  const int rowHeight = raceList_->verticalHeader()->defaultSectionSize();
  const int rows = model_->rowCount();
  // For example, a header of 20, 30 runs of 18 pixels and a frame of 1 give 20 + 540 + 2 = 562.
  const int gridHeight = raceList_->horizontalHeader()->sizeHint().height() + rows * rowHeight +
                         2 * raceList_->frameWidth();
  // Chrome is everything but the grid: tool bar, panel and window frame.
  const int chrome = std::max(0, height() - raceList_->height());
  const int limit = workspace_->viewport()->height() - kSpareHeight;
  // For example, chrome 200 and grid 562 against a viewport of 700 give a limit of 678, so wanted
  // = min(762, 678) = 678 and the list scrolls.
  const int wanted = std::min(chrome + gridHeight, limit);
  const int frame = std::max(0, width() - widget()->width());
  // The width is the grid's or the panel's minimum, whichever is wider, plus the window frame.
  const int wide = std::max(raceList_->width(), widget()->minimumSizeHint().width()) + frame;
  // The height never drops below the window's minimum size hint, even in a low workspace.
  resize(std::min(wide, workspace_->viewport()->width() - kSpareWidth), std::max(wanted, minimumSizeHint().height()));
}

void THorseDataView::Move(int step) {
  // With fewer than two horses there is nothing to step to, and a step during another is dropped.
  if (busy_ || data_.Horses().size() < 2) return;
  busy_ = true;
  data_.Move(step);
  ShowHorse();
  busy_ = false;
  const THorse& horse = data_.Horse();
  // Emitted after busy_ is cleared and the new horse shown, so the opener moves to the runner the
  // window now shows.
  emit runnerSelected(horse.HorseID(), horse.HorseNo());
}

void THorseDataView::ActionPriorExecute() { Move(-1); }
void THorseDataView::ActionNextExecute() { Move(1); }

void THorseDataView::Reload() {
  // A reload during a step, or during another reload, is dropped.
  if (busy_) return;
  busy_ = true;
  data_.Reload();
  ShowHorse();
  busy_ = false;
}

void THorseDataView::SelectRace(int dateNumber, int raceCode) {
  const int row = data_.RunRow(dateNumber, raceCode);
  // A race not among the runs (row -1) leaves the selection alone; otherwise the current column is
  // kept.
  if (row >= 0) raceList_->SelectCell(row, raceList_->currentIndex().column());
}

void THorseDataView::OpenRun(int row, int column) {
  const auto& runs = data_.Horse().PastRuns();
  // Rows are past runs in order, so a row outside them opens nothing.
  if (row < 0 || row >= static_cast<int>(runs.size())) return;
  const THorseInfo55& run = runs[static_cast<std::size_t>(row)];
  // The jockey and trainer columns open a person window; OpenPersonDataView shows nothing when the
  // record is not found.
  if (column == run_column::kJockey) {
    OpenPersonDataView(workspace_, kJockeyMaster, run.JockeyCode());
    return;
  }
  if (column == run_column::kTrainer) {
    OpenPersonDataView(workspace_, kTrainerMaster, run.TrainerCode());
    return;
  }
  // Any other column opens a race card on the races of the runs, placed at races.index.
  THorseData::TRunRaces races = data_.RunRaces(row);
  auto* view = new TRaceCardView(workspace_, this, std::move(races.races), races.index, SJ("%2d走前"),
                                 std::move(races.highlights));
  // Connected through this window: once it closes, nothing reaches it.
  connect(view, &TRaceCardView::raceSelected, this, &THorseDataView::SelectRace);
  view->show();
  emit raceCardOpened(view);
}

void THorseDataView::OpenAncestor(int i) {
  const int horseID = AncestorHorseID(data_.Horse(), kPedigreeButtons[static_cast<std::size_t>(i)]);
  // An ancestor ID of 0 or less means there is none to open.
  if (horseID <= 0) return;
  THorse horse = ReadHorseWithRuns(horseID);
  // A horse read back with an ID of 0 or less was not found, and no window opens.
  if (horse.HorseID() <= 0) return;
  std::vector<THorse> horses;
  horses.push_back(std::move(horse));
  // A one-horse list in kSingleHorse mode, opened from the same race as this window.
  auto* view = new THorseDataView(workspace_, this, data_.Opening(), kSingleHorse, 0, std::move(horses));
  view->show();
  emit horseDataOpened(view);
}

void THorseDataView::OpenPerson(int i) {
  const THorse& horse = data_.Horse();
  switch (i) {
    // The case numbers follow the person buttons: 0 trainer, 1 breeder, 2 owner.
    case 0: OpenPersonDataView(workspace_, kTrainerMaster, horse.TrainerCode()); break;
    case 1: OpenPersonDataView(workspace_, kBreederMaster, horse.Data().BreederCode); break;
    case 2: OpenPersonDataView(workspace_, kOwnerMaster, horse.OwnerCode()); break;
    default: break;
  }
}

THorseDataView* OpenRunnersDataView(QMdiArea* workspace, QWidget* opener, const TRace& race, int mode,
                                    const std::vector<THorse>& shown, int index) {
  // Every runner is given all of its runs before the window opens on row index of shown.
  auto* view = new THorseDataView(workspace, opener, race, mode, index, RunnersWithAllRuns(race, shown));
  view->show();
  return view;
}
