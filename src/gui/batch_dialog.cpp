/*
 * Provides the dialog for batch prediction in two variants. Variant 1 picks a span of meeting days
 * from TBatchRun::MeetingDays through two day spin boxes, whose values are positions in days_.
 * Variant 2 is handed a list of races. The start button runs a TBatchRun inside the click handler,
 * with the dialog as its view: SetStatus, SetProgress and Cancel feed the status bar, the progress
 * bar and the stop request. During a run, the button becomes the stop button and state_ keeps the
 * dialog from closing or starting again. Settings are restored after building and stored once when
 * the dialog closes.
 */
#include "gui/batch_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "gui/day_spin_box.h"
#include "gui/qt_text.h"
#include "gui/window_placement.h"

// Set by Build and cleared by the destructor only when it still points at the dialog being
// destroyed.
TBatchProcess* _BatchProcess = nullptr;

namespace {

// The literals in this file are UTF-8 and are converted to QString here.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// How wide the activity status may make the window, in pixels.
constexpr int kStatusRoom = 600;
// The narrowest width panel1_ is ever given.
constexpr int kStatusMinimum = 200;

// The box is owned by `parent`, so Qt deletes it with the group.
QCheckBox* AddBox(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* box = new QCheckBox(Text(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  layout->addWidget(box);
  return box;
}

// One date per day, in days_'s order, so a spin box position indexes days_.
std::vector<int> DateNumbers(const std::vector<TKeyInfo>& days) {
  std::vector<int> dates;
  for (const TKeyInfo& day : days) dates.push_back(day.DateNumber());
  return dates;
}

}  // namespace

// With no days, the error is shown and the rejection is queued on the event loop to run after
// construction. noDays_ then stops starting and storing settings, and RestoreSettings is skipped
// because the day range would be empty.
TBatchProcess::TBatchProcess(QWidget* parent) : QDialog(parent), variant_(1) {
  days_ = TBatchRun::MeetingDays();
  Build();
  if (days_.empty()) {
    noDays_ = true;
    FrontEnd().ShowError(SJ("出馬表ファイルがありません。"));
    QTimer::singleShot(0, this, &QDialog::reject);
    return;
  }
  RestoreSettings();
}

TBatchProcess::TBatchProcess(QWidget* parent, std::vector<TRace> races)
    : QDialog(parent), variant_(2), races_(std::move(races)) {
  Build();
  RestoreSettings();
}

TBatchProcess::~TBatchProcess() {
  if (_BatchProcess == this) _BatchProcess = nullptr;
}

void TBatchProcess::Build() {
  // Build runs in both constructors, so _BatchProcess always names the newest dialog.
  _BatchProcess = this;
  setObjectName(QStringLiteral("BatchProcess"));
  setWindowTitle(Text("一括予想"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  // The window takes its layout's size, so it grows when SetStatus widens panel1_.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  groupBox1_ = new QGroupBox(Text("予想期間"), this);
  groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
  auto* range = new QHBoxLayout(groupBox1_);
  const std::vector<int> dates = DateNumbers(days_);
  upDown1_ = new TDaySpinBox(groupBox1_, dates);
  upDown1_->setObjectName(QStringLiteral("UpDown1"));
  upDown2_ = new TDaySpinBox(groupBox1_, dates);
  upDown2_->setObjectName(QStringLiteral("UpDown2"));
  auto* label1 = new QLabel(Text("～"), groupBox1_);
  label1->setObjectName(QStringLiteral("Label1"));
  range->addWidget(upDown1_);
  range->addWidget(label1);
  range->addWidget(upDown2_);
  range->addStretch();
  layout->addWidget(groupBox1_);

  groupBox2_ = new QGroupBox(Text("出力ファイル形式"), this);
  groupBox2_->setObjectName(QStringLiteral("GroupBox2"));
  auto* files = new QVBoxLayout(groupBox2_);
  checkD_ = AddBox(groupBox2_, files, "CheckBoxD", "詳細形式(&1)");
  checkS_ = AddBox(groupBox2_, files, "CheckBoxS", "SNIPER仕様CSV形式(&2)");
  checkW_ = AddBox(groupBox2_, files, "CheckBoxW", "WARS形式(&3)");
  checkO_ = AddBox(groupBox2_, files, "CheckBoxO", "OVERS形式(&4)");
  checkT_ = AddBox(groupBox2_, files, "CheckBoxT", "TARGET外部指数(&5)");
  layout->addWidget(groupBox2_);

  groupBox3_ = new QGroupBox(Text("出力ＰＡＤ形式"), this);
  groupBox3_->setObjectName(QStringLiteral("GroupBox3"));
  auto* pads = new QVBoxLayout(groupBox3_);
  checkKP_ = AddBox(groupBox3_, pads, "CheckBoxKP", "FKEIBADO馬券塾投票用(&C)");
  checkWP_ = AddBox(groupBox3_, pads, "CheckBoxWP", "W.A.R.S.コンテスト投票用(&B)");
  checkTC_ = AddBox(groupBox3_, pads, "CheckBoxTC", "TARGET仕様CSV形式(&A)");
  layout->addWidget(groupBox3_);

  // The period in variant 1 only; the entry files in variant 2 only, and
  // not for special registrations (no odds to stake on).
  groupBox1_->setVisible(variant_ == 1);
  groupBox3_->setVisible(variant_ == 2 && !races_.empty() && races_.front().DataKind() > 1);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ProgressBar1"));
  progress_->setTextVisible(false);
  // Shows an empty bar until the first SetProgress.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  layout->addWidget(progress_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  startButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), Text("開始(&S)"), this);
  startButton_->setObjectName(QStringLiteral("BitBtn1"));
  connect(startButton_, &QPushButton::clicked, this, &TBatchProcess::BitBtn1Click);
  closeButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), Text("閉じる(&C)"), this);
  closeButton_->setObjectName(QStringLiteral("BitBtn2"));
  // Kept from becoming the default button, so Enter does not close the dialog.
  closeButton_->setAutoDefault(false);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(startButton_);
  buttons->addWidget(closeButton_);
  layout->addLayout(buttons);

  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(QStringLiteral("StatusBar1"));
  statusBar->setSizeGripEnabled(false);
  panel0_ = new QLabel(statusBar);
  panel0_->setMinimumWidth(130);
  panel1_ = new QLabel(statusBar);
  panel1_->setMinimumWidth(kStatusMinimum);
  statusBar->addWidget(panel0_);
  // With stretch 1, panel1_ takes the width left over.
  statusBar->addWidget(panel1_, 1);
  layout->addWidget(statusBar);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TBatchProcess::Timer1Timer);

  // Either box moving runs DaysChanged, which keeps the pair ordered.
  connect(upDown1_, &QSpinBox::valueChanged, this, &TBatchProcess::DaysChanged);
  connect(upDown2_, &QSpinBox::valueChanged, this, &TBatchProcess::DaysChanged);
}

void TBatchProcess::RestoreSettings() {
  const std::string section = ini::BatchSection(variant_);
  if (variant_ == 1) {
    const int last = static_cast<int>(days_.size()) - 1;
    int first = 0, end = last;
    // When the select key is above 1, the stored span is ignored and every day is offered.
    if (ReadInteger(section, ini::kSelect, 0) <= 1) {
      first = ReadInteger(section, ini::kStart, 0);
      end = ReadInteger(section, ini::kEnd, last);
    }
    // Stored positions of a longer or shorter list are brought into range.
    first = std::clamp(first, 0, last);
    // Example: with 10 days (last 9) and stored positions 12 and 5, first becomes 9 and end
    // becomes clamp(5, 9, 9) = 9.
    end = std::clamp(end, first, last);
    upDown1_->setRange(0, last);
    upDown2_->setRange(0, last);
    // The end is set before the first. Its valueChanged raises upDown1_'s maximum to `end` before
    // `first` is set; set the other way, `first` could be cut to the old end.
    upDown2_->setValue(end);
    upDown1_->setValue(first);
    // Called directly as well, because values that did not change emit no signal.
    DaysChanged();
  } else if (!races_.empty()) {
    // Variant 2 takes its caption from the first and last races in list order.
    firstDate_ = ToQString(BatchDateText(races_.front().DateNumber()));
    lastDate_ = ToQString(BatchDateText(races_.back().DateNumber()));
    CaptionChanged();
  }
  const TBatchOutputs outputs = ReadBatchOutputs(variant_);
  checkD_->setChecked(outputs.detail);
  checkS_->setChecked(outputs.sniper);
  checkW_->setChecked(outputs.wars);
  checkO_->setChecked(outputs.overs);
  checkT_->setChecked(outputs.target);
}

void TBatchProcess::StoreSettings() {
  const std::string section = ini::BatchSection(variant_);
  // Written under the same condition as it is read, so a stored "all days" choice keeps its span
  // untouched.
  if (variant_ == 1 && ReadInteger(section, ini::kSelect, 0) <= 1) {
    WriteInteger(section, ini::kStart, upDown1_->value());
    WriteInteger(section, ini::kEnd, upDown2_->value());
  }
  TBatchOutputs outputs = ChosenOutputs();
  WriteBatchOutputs(variant_, outputs);
}

// The range can never be inverted: the first day goes up to the last one,
// the last day down to the first one.
void TBatchProcess::DaysChanged() {
  // Setting a minimum or maximum can move a value and emit valueChanged again. The blockers stop
  // that recursion.
  const QSignalBlocker block1(upDown1_);
  const QSignalBlocker block2(upDown2_);
  upDown1_->setMaximum(upDown2_->value());
  upDown2_->setMinimum(upDown1_->value());
  firstDate_ = upDown1_->DateText();
  lastDate_ = upDown2_->DateText();
  CaptionChanged();
}

// BatchCaption works on CP932 text, so the dates go through CP932 and back.
void TBatchProcess::CaptionChanged() { setWindowTitle(ToQString(BatchCaption(ToSjis(firstDate_), ToSjis(lastDate_)))); }

// Maps an output letter to its check box; any other letter gives nullptr.
QCheckBox* TBatchProcess::OutputBox(char key) const {
  switch (key) {
    case 'D': return checkD_;
    case 'S': return checkS_;
    case 'W': return checkW_;
    case 'O': return checkO_;
    case 'T': return checkT_;
    default: return nullptr;
  }
}

TBatchOutputs TBatchProcess::ChosenOutputs() const {
  TBatchOutputs outputs;
  outputs.detail = checkD_->isChecked();
  outputs.sniper = checkS_->isChecked();
  outputs.wars = checkW_->isChecked();
  outputs.overs = checkO_->isChecked();
  outputs.target = checkT_->isChecked();
  // Counts only while group 3 is shown, which is variant 2 with a data kind above 1. isVisibleTo
  // checks against the dialog, so the answer holds before the dialog itself is shown.
  outputs.targetCsv = groupBox3_->isVisibleTo(this) && checkTC_->isChecked();
  return outputs;
}

void TBatchProcess::SetCaption(const std::string& text) { setWindowTitle(ToQString(text)); }

void TBatchProcess::SetStatus(int line, const std::string& text) {
  if (line == 0) {
    panel0_->setText(ToQString(text));
    return;
  }
  // The last status names the folders the files went to: the window widens
  // for it up to a limit, a longer one is cut in the middle, and the tip
  // shows it whole.
  const QString whole = ToQString(text);
  const int room = std::max(kStatusRoom, width() - panel0_->width() - 40);
  const QString shown = panel1_->fontMetrics().elidedText(whole, Qt::ElideMiddle, room);
  panel1_->setText(shown);
  panel1_->setToolTip(whole);
  // The panel is made as wide as the shortened text plus 8 pixels, but never below kStatusMinimum.
  // The fixed-size layout then widens the window to match.
  panel1_->setMinimumWidth(std::max(kStatusMinimum, panel1_->fontMetrics().horizontalAdvance(shown) + 8));
  // The status bar lays out its panels again first, then the window follows.
  QEvent relayout(QEvent::LayoutRequest);
  // The event makes the status bar lay out its panels at once. Activating the dialog's layout then
  // resizes the window in this same call, not later from the event loop.
  QApplication::sendEvent(panel1_->parentWidget(), &relayout);
  layout()->activate();
}

void TBatchProcess::SetProgress(int /*bar*/, int position, int maximum) {
  // The bar argument is ignored because there is one bar. A maximum of 0 becomes 1, since a 0..0
  // range makes Qt show a busy indicator; the position is kept inside the range.
  progress_->setRange(0, std::max(maximum, 1));
  progress_->setValue(std::clamp(position, 0, std::max(maximum, 1)));
}

void TBatchProcess::Cancel() {
  // Only a running run can be asked to stop, and only the flag changes here.
  if (state_ == TState::kRunning) state_ = TState::kStopRequested;
}

void TBatchProcess::SetControlsEnabled(bool enabled) {
  // The start button stays enabled, because during a run it is the stop button.
  closeButton_->setEnabled(enabled);
  groupBox1_->setEnabled(enabled);
  groupBox2_->setEnabled(enabled);
  groupBox3_->setEnabled(enabled);
}

void TBatchProcess::BitBtn1Click() {
  // The run executes inside this call, so a second click can only arrive while the run lets events
  // through. That click becomes the stop request after confirmation.
  if (state_ == TState::kRunning) {
    if (FrontEnd().Confirm(SJ("本当に中止しますか？"), false)) Cancel();
    return;
  }
  // Clicks while a stop is pending are ignored, as are clicks when there are no days.
  if (state_ != TState::kIdle || noDays_) return;
  state_ = TState::kRunning;
  startButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  startButton_->setText(Text("中止(&S)"));
  SetControlsEnabled(false);
  start_ = std::chrono::steady_clock::now();
  timer_->start();
  // The folder status from the previous run is cleared.
  panel1_->clear();
  TBatchRun run(*this, variant_);
  // A run that fails says why and leaves the window ready for the next.
  try {
    if (variant_ == 1) {
      outcome_ = run.RunDays(days_, upDown1_->value(), upDown2_->value(), ChosenOutputs());
    } else {
      outcome_ = run.RunRaces(races_, ChosenOutputs());
    }
  } catch (const std::exception& error) {
    // After an error, outcome_ keeps what it held before.
    FrontEnd().ShowError(error.what());
  }
  // The window is brought to the front, since other windows may have come up during the run.
  raise();
  activateWindow();
  timer_->stop();
  // Back to idle, so done may close the dialog again.
  state_ = TState::kIdle;
  startButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  startButton_->setText(Text("開始(&S)"));
  SetControlsEnabled(true);
}

void TBatchProcess::Timer1Timer() {
  const long long seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count();
  // Whole seconds since the start, measured on the steady clock.
  panel0_->setText(ToQString(ElapsedText(seconds)));
}

void TBatchProcess::done(int result) {
  // Esc and the close button do nothing while the run works.
  if (state_ != TState::kIdle) return;
  // Settings are stored once even if done is called again. They are not stored without days, where
  // the spin box values mean nothing.
  if (!closed_ && !noDays_) StoreSettings();
  closed_ = true;
  QDialog::done(result);
}

void TBatchProcess::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Centred only on the first show; later shows keep wherever the user moved it.
  CentreOverMainWindow(*this);
}
