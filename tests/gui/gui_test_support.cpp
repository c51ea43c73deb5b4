/*
 * Sets up the environment the GUI tests share and provides their helpers. It creates one offscreen
 * QApplication with the program's fonts and Qt translations, and saves widgets as PNG screenshots.
 * A polling timer lets a test act on the next modal window from inside that window's own event
 * loop. A recording front end also pumps Qt events and calls test hooks before each message. A
 * race list can be opened on the last matching race day.
 */
#include "gui_test_support.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <vector>

#include "gui/fonts.h"
#include "gui/qt_translations.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/views/race_list_view.h"

// Fontconfig, under Qt's font database, keeps a little memory that it never
// frees; the leak checker is not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

void EnsureGuiApplication() {
  if (QApplication::instance() != nullptr) return;
  // The offscreen platform is only a default, so a run can still pick a real display through
  // QT_QPA_PLATFORM.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv for as long as it lives, so they are static
  // rather than locals of this function.
  static int argc = 1;
  static char name[] = "test_gui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the test program
  InstallFonts();
  InstallQtTranslations();
}

std::string SaveScreenshot(QWidget& widget, const std::string& name) {
  const QString folder = QStringLiteral(MIZUNARA_SCREENSHOT_FOLDER);
  QDir().mkpath(folder);
  const QString path = folder + QString::fromStdString(name) + QStringLiteral("-screenshot.png");
  widget.grab().save(path, "PNG");
  return path.toStdString();
}

QWidget* ModalWindow() { return QApplication::activeModalWidget(); }

void WhenModal(std::function<void(QWidget&)> action) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    QWidget* modal = QApplication::activeModalWidget();
    // The hook may be armed before the modal window is shown, so ticks are skipped until one is
    // visible.
    if (modal == nullptr || !modal->isVisible()) return;
    // The timer is stopped before the action runs, so the action runs once even if it spins a
    // nested event loop; deleteLater is used because the timer is still inside its own slot.
    poll->stop();
    poll->deleteLater();
    action(*modal);
  });
  poll->start();
}

void TGuiFrontEnd::ProcessPending() {
  TRecordingFrontEnd::ProcessPending();
  QApplication::processEvents();
  // Once the hook returns false it is dropped, so later calls skip it.
  if (onPending && !onPending()) onPending = nullptr;
}

void TGuiFrontEnd::ShowError(const std::string& text) {
  if (onMessage) onMessage();
  TRecordingFrontEnd::ShowError(text);
}

void TGuiFrontEnd::ShowInformation(const std::string& text) {
  if (onMessage) onMessage();
  TRecordingFrontEnd::ShowInformation(text);
}

bool TGuiFrontEnd::Confirm(const std::string& text, bool defaultYes) {
  if (onMessage) onMessage();
  return TRecordingFrontEnd::Confirm(text, defaultYes);
}

QString Q(const std::string& sjis) { return ToQString(sjis); }

TRaceListView* ShowNewestRaceDay(TMainForm& form, bool settled) {
  TRaceListView* list = form.OpenRaceList(25, 1);
  QApplication::processEvents();
  QTreeWidget* tree = list->TreeView1();
  std::vector<QTreeWidgetItem*> keys;
  for (int y = 0; y < tree->topLevelItemCount(); ++y) {
    for (int k = 0; k < tree->topLevelItem(y)->childCount(); ++k) keys.push_back(tree->topLevelItem(y)->child(k));
  }
  // Keys are tried from the last one backwards; if no day's first race matches `settled`, the
  // first key stays shown.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    tree->setCurrentItem(*key);
    list->ShowRaces();
    // A DataKind of 7 or more counts as settled.
    if (!list->List().Races().empty() && (list->List().Races()[0].DataKind() >= 7) == settled) break;
  }
  return list;
}
