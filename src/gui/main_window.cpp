/*
 * Runs the main window. An MDI workspace holds the views, menus open views and modal dialogs, and
 * the status bar shows the last update. The constructor builds the menus and factories, restores
 * placement, sets up output folders, process objects and database conversion, and starts a
 * one-second timer. JV-Link creation is deferred to DeferredStart. Each menu command runs through
 * AddItem, which turns an exception into an error message. Placement is saved once on close or in
 * the destructor.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <exception>

#include "analysis/process_objects.h"
#include "app/front_end.h"
#include "app/output_folders.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "app/version.h"
#include "gui/batch_dialog.h"
#include "gui/help.h"
#include "gui/import_dialog.h"
#include "gui/import_lzh_dialog.h"
#include "gui/jvlink_settings_dialog.h"
#include "gui/maintenance_dialog.h"
#include "gui/options/about_box.h"
#include "gui/options/option_basic.h"
#include "gui/qt_text.h"
#include "gui/views/analysis_view.h"
#include "gui/views/race_card_view.h"
#include "gui/views/race_list_view.h"
#include "gui/window_placement.h"
#include "import/database_conversion.h"
#include "import/local_jvlink.h"

// Set by the constructor and cleared by the destructor only while it still points to this window.
TMainForm* _MainForm = nullptr;

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// "20250105120000" as "2025/01/05 12:00:00".
QString TimestampText(const std::string& stamp) {
  // Only a 14-character stamp is reformatted; any other length is shown as it is.
  if (stamp.size() != 14) return ToQString(stamp);
  // For example, "20250105120000" gives "2025" + "/" + "01" + "/" + "05" + " " + "12:00:00".
  return QString::fromStdString(stamp.substr(0, 4) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(6, 2) + " " +
                                stamp.substr(8, 2) + ":" + stamp.substr(10, 2) + ":" + stamp.substr(12, 2));
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  _MainForm = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(ToQString(ApplicationTitle()));
  workspace_ = new QMdiArea(this);
  workspace_->setObjectName(QStringLiteral("Workspace"));
  workspace_->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(workspace_);
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  BuildMenus();

  // Stored as members, so another factory or opener can be used; the factory is first called in
  // DeferredStart.
  jvlinkFactory_ = [] { return std::make_unique<TLocalJVLink>(); };
  fileOpener_ = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

  RestoreMainWindowPlacement(*this);
  DefaultOutputFolders();
  CreateProcessObjects();
  ConvertOlderDatabase();

  // The timer is parented to the window, so it stops when the window is destroyed.
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  timer_->start();

  // The rest runs once the window exists and the event loop runs.
  QTimer::singleShot(0, this, &TMainForm::DeferredStart);
}

TMainForm::~TMainForm() {
  // closeEvent saves the placement and sets the flag; the destructor saves only when the window is
  // destroyed without being closed.
  if (!placementSaved_) SaveMainWindowPlacement(*this);
  jvlink_.reset();
  DestroyProcessObjects();
  if (_MainForm == this) _MainForm = nullptr;
}

// Wraps a member handler in a menu action and returns the action, so callers can add a shortcut.
QAction* TMainForm::AddItem(QMenu* menu, const char* name, const char* caption, void (TMainForm::*handler)()) {
  QAction* action = menu->addAction(Text(caption));
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, [this, handler] {
    // A command that fails shows why and leaves the window running.
    try {
      (this->*handler)();
    } catch (const std::exception& error) {
      // The message is the exception's what() text, passed on unchanged.
      FrontEnd().ShowError(error.what());
    }
  });
  return action;
}

void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* file = bar->addMenu(Text("ファイル(&F)"));
  file->setObjectName(QStringLiteral("File1"));
  AddItem(file, "R1", "出馬表", &TMainForm::R1Click)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
  AddItem(file, "T1", "特別登録馬名表", &TMainForm::T1Click)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
  AddItem(file, "R2", "成績（開催別）", &TMainForm::R2Click);
  AddItem(file, "R3", "地方海外（月別）", &TMainForm::R3Click);
  AddItem(file, "R4", "地方海外（場別）", &TMainForm::R4Click);
  AddItem(file, "YS", "開催スケジュール", &TMainForm::YSClick);
  file->addSeparator()->setObjectName(QStringLiteral("N1"));
  AddItem(file, "B1", "一括予想(&B)", &TMainForm::B1Click);
  file->addSeparator()->setObjectName(QStringLiteral("N3"));
  AddItem(file, "Exit1", "終了(&X)", &TMainForm::Exit1Click);

  owner1_ = bar->addMenu(Text("管理者(&A)"));
  owner1_->setObjectName(QStringLiteral("Owner1"));
  AddItem(owner1_, "A1", "検証(&A)", &TMainForm::A1Click);
  AddItem(owner1_, "M1", "再構築(&R)", &TMainForm::M1Click);
  // Shown once the deferred start has made the JV-Link instance.
  owner1_->menuAction()->setVisible(false);

  QMenu* database = bar->addMenu(Text("データベース(&D)"));
  database->setObjectName(QStringLiteral("D1"));
  AddItem(database, "U1", "更新(&U)", &TMainForm::U1Click);
  database->addSeparator()->setObjectName(QStringLiteral("N2"));
  AddItem(database, "SA", "完全セットアップ(&A)", &TMainForm::SAClick);
  AddItem(database, "SM", "最小セットアップ(&M)", &TMainForm::SMClick);
  QMenu* split = database->addMenu(Text("分割セットアップ(&D)"));
  split->setObjectName(QStringLiteral("N5"));
  // Both the submenu and its menu action carry the name N5.
  split->menuAction()->setObjectName(QStringLiteral("N5"));
  AddItem(split, "DIFF", "蓄積情報セットアップ(&D)", &TMainForm::DIFFClick);
  AddItem(split, "RACE", "レース情報セットアップ(&R)", &TMainForm::RACEClick);
  AddItem(split, "BLOD", "血統情報セットアップ(&B)", &TMainForm::BLODClick);
  AddItem(split, "SLOP", "坂路調教情報セットアップ(&S)", &TMainForm::SLOPClick);
  database->addSeparator()->setObjectName(QStringLiteral("N4"));
  AddItem(database, "KOL", "KOL予想オッズ登録(&K)", &TMainForm::KOLClick);

  QMenu* option = bar->addMenu(Text("オプション(&O)"));
  option->setObjectName(QStringLiteral("Option1"));
  AddItem(option, "O1", "基本設定(&E)", &TMainForm::O1Click);
  AddItem(option, "O2", "JV-Link設定(&J)", &TMainForm::O2Click);

  QMenu* help = bar->addMenu(Text("ヘルプ(&H)"));
  help->setObjectName(QStringLiteral("Help1"));
  AddItem(help, "Contents1", "目次(&C)", &TMainForm::Contents1Click);
  AddItem(help, "About1", "バージョン情報(&A)...", &TMainForm::About1Click);
}

void TMainForm::DeferredStart() {
  // started_ makes this run once, even if the single-shot fires again.
  if (started_) return;
  started_ = true;
  try {
    // A factory that throws is treated the same as one that returns null.
    jvlink_ = jvlinkFactory_();
  } catch (const std::exception&) {
    jvlink_.reset();
  }
  if (jvlink_ == nullptr) {
    FrontEnd().ShowError(SJ("JV-Linkがインストールされていません。") + "\n" +
                         SJ("詳細はJRA-VANのホームページを参照して下さい。"));
    // The close is queued rather than called directly, so it happens after this slot returns, once
    // the error has been shown.
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // JVSetUIProperties on the instance comes back here, and the dialog's Result becomes its return
  // value.
  jvlink_->SetUIPropertiesHandler([this] { return ShowJVLinkSettings(); });
  owner1_->menuAction()->setVisible(true);
  setWindowTitle(ToQString(ApplicationTitle()));
}

// The workspace is repainted, and the status bar tells how current the
// database is (another program, the command line, may have updated it).
void TMainForm::Timer1Timer() {
  workspace_->viewport()->update();
  const std::string last = ReadString(ini::kJvLink, ini::kLastFileTimeStamp, "");
  const QString text = last.empty() ? ToQString(SJ("セットアップが完了していません"))
                                    : Text("最終更新 ") + TimestampText(last);
  // The status message is replaced only when its text changes, not on every tick.
  if (statusBar()->currentMessage() != text) statusBar()->showMessage(text);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  SaveMainWindowPlacement(*this);
  placementSaved_ = true;
  QMainWindow::closeEvent(event);
}

TRaceListView* TMainForm::OpenRaceList(int kind, int region) {
  auto* view = new TRaceListView(workspace_, kind, region);
  // The list is captured, so each card it opens has it as its opener.
  connect(view, &TRaceListView::raceCardRequested, this,
          [this, view](const std::vector<TRace>& races, int index) { OpenRaceCard(view, races, index); });
  view->show();
  return view;
}

TRaceCardView* TMainForm::OpenRaceCard(TRaceListView* opener, const std::vector<TRace>& races, int index) {
  // The opener may be null; the card then has no list connections.
  auto* view = new TRaceCardView(workspace_, opener, races, index);
  if (opener != nullptr) {
    // Connected through the list itself: once it closes, nothing reaches it.
    connect(view, &TRaceCardView::raceSelected, opener, &TRaceListView::SelectRace);
    connect(view, &TRaceCardView::raceDataUpdated, opener, &TRaceListView::RaceDataUpdated);
  }
  view->show();
  return view;
}

// Each list menu passes its own kind and region pair to OpenRaceList.
void TMainForm::R1Click() { OpenRaceList(25, 1); }
void TMainForm::T1Click() { OpenRaceList(15, 1); }
void TMainForm::R2Click() { OpenRaceList(23, 1); }
void TMainForm::R3Click() { OpenRaceList(26, 2); }
void TMainForm::R4Click() { OpenRaceList(24, 2); }
void TMainForm::YSClick() { OpenRaceList(45, 1); }
// The analysis view is parented to the workspace, so it is deleted with it.
void TMainForm::A1Click() { (new TAnalysis(workspace_))->show(); }

void TMainForm::KOLClick() {
  // Modal dialogs live on the stack and are destroyed when exec returns.
  TImportLZH dialog(this);
  dialog.exec();
}

void TMainForm::B1Click() {
  TBatchProcess dialog(this);
  dialog.exec();
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::M1Click() {
  TMaintenance dialog(this);
  dialog.exec();
}

// Every database command goes through here with its own mode number.
void TMainForm::ShowImport(int mode) {
  TImport dialog(this, mode);
  dialog.exec();
}

void TMainForm::U1Click() { ShowImport(20); }
void TMainForm::SAClick() { ShowImport(11); }
void TMainForm::SMClick() { ShowImport(12); }
void TMainForm::RACEClick() { ShowImport(13); }
void TMainForm::DIFFClick() { ShowImport(14); }
void TMainForm::BLODClick() { ShowImport(15); }
void TMainForm::SLOPClick() { ShowImport(16); }

void TMainForm::O1Click() {
  TOptionBasic dialog(this);
  // The options dialog's help button opens the manual at the "options" topic through the same file
  // opener.
  dialog.SetHelpOpener([this] { OpenHelp(this, fileOpener_, QStringLiteral("options")); });
  dialog.exec();
}

void TMainForm::O2Click() {
  // Does nothing before DeferredStart has made the JV-Link instance.
  if (jvlink_ != nullptr) jvlink_->JVSetUIProperties();
}

int TMainForm::ShowJVLinkSettings() {
  TJVLinkSettingsDialog dialog(this);
  dialog.exec();
  // The value is whatever accept last set; a cancelled dialog leaves it as it was.
  return dialog.Result();
}

// An empty topic opens the manual without scrolling to an anchor.
void TMainForm::Contents1Click() { OpenHelp(this, fileOpener_, QString()); }

void TMainForm::About1Click() {
  TAboutBox dialog(this);
  dialog.exec();
}
