// The modal dialogs of the main window: opened from their menu items and
// closed with Esc, and what the option, version, JV-Link and help windows do.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/output_folders.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "gui/help.h"
#include "gui/import_dialog.h"
#include "gui/jvlink_settings_dialog.h"
#include "gui/main_window.h"
#include "gui/options/about_box.h"
#include "gui/options/option_basic.h"
#include "gui/widget_front_end.h"
#include "gui_test_support.h"
#include "import/jvlink_settings.h"
#include "support/temp_home.h"

namespace {

// Expected titles and labels here are written as UTF-8 literals, while Q() takes CP932 bytes, so
// the two kinds of text need separate converters.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Each test gets a fresh temporary home, a recording front end and a shown main window; TearDown
// drops the form first, so no window outlives the front end and home it was built on.
class GuiDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    form_ = std::make_unique<TMainForm>();
    form_->show();
    QApplication::processEvents();
  }
  void TearDown() override { form_.reset(); }

  // Triggers a menu item; once its modal window shows, takes its picture
  // and presses Esc. Returns the window's title.
  QString OpenAndEscape(const char* item, const std::string& shot) {
    QString title;
    bool seen = false;
    // The hook must be armed before the trigger: trigger() runs the modal window's own event loop
    // and only returns once Esc has closed it, so the polling timer is what reaches the window.
    WhenModal([&](QWidget& modal) {
      seen = true;
      title = modal.windowTitle();
      SaveScreenshot(modal, shot);
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    form_->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    EXPECT_TRUE(seen) << item;
    // Esc must really close the window, leaving no modal widget behind once trigger() returns.
    EXPECT_EQ(ModalWindow(), nullptr) << item;
    return title;
  }

  TTempHome home_;
  TGuiFrontEnd front_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(GuiDialogs, EachOpensFromItsMenuItemAndClosesWithEsc) {
  // The three items are opened one after another on the same form, and each must leave no message
  // behind.
  EXPECT_EQ(OpenAndEscape("O1", "options-output"), Text("基本設定"));
  EXPECT_EQ(OpenAndEscape("About1", "version"), Text("バージョン情報"));
  EXPECT_EQ(OpenAndEscape("O2", "jvlink-settings"), Text("JV-Link設定"));
  EXPECT_TRUE(front_.messages.empty());
  // Cancelled: nothing written.
  EXPECT_FALSE(SectionExists(ini::kInPut));
  EXPECT_FALSE(std::filesystem::exists(JVLinkSettingsPath()));
}

TEST_F(GuiDialogs, DialogsAreCentredOverTheMainWindow) {
  form_->move(300, 200);
  form_->resize(900, 700);
  TAboutBox about(form_.get());
  about.show();
  QApplication::processEvents();
  const QRect main = form_->frameGeometry();
  const QRect own = about.frameGeometry();
  // The frame is centred with integer halving, so a 400-wide box over the 900-wide window at x 300
  // is expected at 300 + (900 - 400) / 2 = 550, when frame sizes are as requested.
  EXPECT_EQ(own.left(), main.left() + (main.width() - own.width()) / 2);
  EXPECT_EQ(own.top(), main.top() + (main.height() - own.height()) / 2);
  // Never above or left of the screen's origin.
  form_->move(-600, -500);
  TAboutBox small(form_.get());
  small.show();
  QApplication::processEvents();
  // Centring over a window at (-600, -500) would give negative coordinates, which are clamped to
  // the origin.
  EXPECT_EQ(small.pos(), QPoint(0, 0));
}

TEST_F(GuiDialogs, VersionLabelNamesTheBaseTimeFileDateWhenThereIsOne) {
  // Without DATA/BASETIME.DAT the label holds the version alone, with no second paragraph.
  EXPECT_EQ(AboutVersionText(), Text("Version 1.3.2"));
  const std::string file = home_.WriteFile("DATA/BASETIME.DAT", "x\r\n");
  const QDateTime stamp(QDate(2004, 5, 1), QTime(12, 0));
  // The file clock's epoch need not be the Unix epoch, so the stamp is reached by shifting the
  // file clock's now by the difference between the stamp and the current time.
  std::filesystem::last_write_time(
      file, std::filesystem::file_time_type::clock::now() +
                std::chrono::seconds(stamp.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch()));
  EXPECT_EQ(AboutVersionText(), Text("Version 1.3.2\n\n基準データ 2004/05/01 版"));
  TAboutBox about(form_.get());
  EXPECT_EQ(about.ProductName()->text(), Text("ミズナラ for JRA-VAN Data Lab."));
  about.show();
  QApplication::processEvents();
  SaveScreenshot(about, "version-with-base-times");
}

TEST_F(GuiDialogs, BasicSettingsWriteEveryValueAndReloadOddsOnlyOnAChangedInput) {
  // KOL starts switched on with a path, so that switching it off counts as a changed input and the
  // stored path can be checked afterwards.
  WriteString(ini::kInPut, ini::kKolPath, "/kol/");
  WriteBool(ini::kInPut, ini::kKol, true);
  struct TCase {
    const char* name;
    std::function<void(TOptionBasic&)> change;
    bool reload;
  };
  const TCase cases[] = {
      {"nothing changed", [](TOptionBasic&) {}, false},
      {"index type only", [](TOptionBasic& d) { d.ExtType()->button(1)->setChecked(true); }, false},
      {"an output folder", [](TOptionBasic& d) { d.FolderEdit(0)->setText(QStringLiteral("/yoso/")); }, false},
      {"KOL switched off", [](TOptionBasic& d) { d.CheckBoxKOL()->setChecked(false); }, true},
      {"FKEIBADO file", [](TOptionBasic& d) { d.EditFKEIBADO()->setText(QStringLiteral("/log/FK.LOG")); }, true},
  };
  // Each case opens a new dialog on the settings the earlier cases wrote, so the values accumulate
  // and are checked together after the loop.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TOptionBasic dialog(form_.get());
    EXPECT_EQ(dialog.Pages()->currentIndex(), 0);
    // Only folder edit 0 is ever changed, so edit 1 keeps showing the default under the test home
    // in every case.
    EXPECT_EQ(dialog.FolderEdit(1)->text(), Q(home_.path() + "TEXT/"));  // the first-run default
    c.change(dialog);
    dialog.accept();
    // OddsCleared is expected only for the KOL switch and the FKEIBADO file, while the index type
    // and the output folders leave the odds alone.
    EXPECT_EQ(dialog.OddsCleared(), c.reload);
  }
  // Index type 1 comes from the second case, the prediction folder from the third, KOL off from
  // the fourth and the log file from the fifth.
  EXPECT_EQ(ReadInteger(ini::kOutPut, ini::kTfExtType, -1), 1);
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kYosoPath, ""), "/yoso/");
  EXPECT_FALSE(ReadBool(ini::kInPut, ini::kKol, true));
  EXPECT_EQ(ReadString(ini::kInPut, ini::kKolPath, ""), "/kol/");
  EXPECT_EQ(ReadString(ini::kInPut, ini::kFkeibadoLog, ""), "/log/FK.LOG");
  // Cancel writes nothing.
  TOptionBasic dialog(form_.get());
  dialog.FolderEdit(0)->setText(QStringLiteral("/other/"));
  // The reject drops the change made to edit 0, so the stored prediction folder is still the one
  // the earlier OK wrote.
  dialog.reject();
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kYosoPath, ""), "/yoso/");
}

// A stored index type that neither item stands for is shown unchecked and
// kept on OK; picking an item replaces it.
TEST_F(GuiDialogs, BasicSettingsKeepAStoredIndexTypeOfNeitherItem) {
  // Value 2 stands for neither of the two radio buttons, whose ids are 0 and 1.
  WriteInteger(ini::kOutPut, ini::kTfExtType, 2);
  {
    TOptionBasic dialog(form_.get());
    // An id of -1 means that no button of the group is checked.
    EXPECT_EQ(dialog.ExtType()->checkedId(), -1);
    dialog.accept();
  }
  EXPECT_EQ(ReadInteger(ini::kOutPut, ini::kTfExtType, -1), 2);
  TOptionBasic dialog(form_.get());
  dialog.ExtType()->button(0)->setChecked(true);
  dialog.accept();
  EXPECT_EQ(ReadInteger(ini::kOutPut, ini::kTfExtType, -1), 0);
}

// A program folder named in Japanese: the first-run defaults show as they
// are and OK keeps them; Japanese folders are taken, names that Shift-JIS
// cannot write are refused before anything is written.
TEST_F(GuiDialogs, BasicSettingsTakeJapaneseFoldersAndRefuseNamesShiftJisCannotWrite) {
  const std::string japanese = home_.path() + "ミズナラ/";
  std::filesystem::create_directories(japanese);
  // The home is pointed at the Japanese-named folder and the settings are closed, so the default
  // folders are worked out and stored again under it.
  setenv("MIZUNARA_HOME", japanese.c_str(), 1);
  CloseSettings();
  DefaultOutputFolders();
  const std::string stored = ReadString(ini::kOutPut, ini::kYosoPath, "");
  // Defaults are stored as Shift-JIS bytes, not as UTF-8.
  EXPECT_EQ(stored, Utf8ToSjis(japanese + "TEXT/"));
  {
    TOptionBasic dialog(form_.get());
    // The edit shows the stored bytes decoded, and accepting it unchanged must write back the very
    // same bytes.
    EXPECT_EQ(dialog.FolderEdit(0)->text(), Text((japanese + "TEXT/").c_str()));
    dialog.accept();
  }
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kYosoPath, ""), stored);

  TOptionBasic dialog(form_.get());
  QString answer;
  // The picker is replaced so no real dialog opens; since `answer` is captured by reference, each
  // click returns whatever it holds at that moment.
  dialog.SetFolderPicker([&](QWidget*, const QString&) { return answer; });
  dialog.show();
  answer = Text("/srv/予想");
  QTest::mouseClick(dialog.FolderButton(1), Qt::LeftButton);
  // A picked folder gets a trailing slash.
  EXPECT_EQ(dialog.FolderEdit(1)->text(), Text("/srv/予想/"));
  answer = Text("/srv/한국");
  QTest::mouseClick(dialog.FolderButton(2), Qt::LeftButton);
  // Hangul cannot be written in Shift-JIS, so the pick is refused and the edit keeps its earlier
  // value.
  EXPECT_EQ(dialog.FolderEdit(2)->text(), Text((japanese + "TEXT/").c_str())) << "refused";
  ASSERT_EQ(front_.Errors().size(), 1u);
  // The error names the refused folder with each character Shift-JIS lacks written as '?', here
  // two of them, followed by the reason on its own line.
  EXPECT_EQ(front_.Errors()[0], Utf8ToSjis("/srv/??") + "\n" + SJ("このフォルダ名はShift-JISで書けないため使えません。"));
  // OK checks typed folders too, not only picked ones: the wave dash typed here is refused when
  // the dialog is accepted.
  dialog.FolderEdit(3)->setText(Text("/srv/波〜線/"));
  dialog.accept();
  EXPECT_EQ(front_.Errors().size(), 2u);
  EXPECT_TRUE(dialog.isVisible()) << "open to put it right";
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kSniperPath, ""), stored) << "nothing written";
  dialog.FolderEdit(3)->setText(Text("/srv/波～線/"));  // the full-width tilde Shift-JIS has
  dialog.accept();
  // Edit 1 is stored under kSniperPath and edit 3 under kOversPath.
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kSniperPath, ""), Utf8ToSjis("/srv/予想/"));
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kOversPath, ""), Utf8ToSjis("/srv/波～線/"));
}

TEST_F(GuiDialogs, BasicSettingsPickersFillTheirEditsAndACancelledPickKeepsThem) {
  TOptionBasic dialog(form_.get());
  QString answer;
  QString asked;
  // The folder picker is given the title of its row and the file picker the edit's current text;
  // both record what they were given in `asked`.
  dialog.SetFolderPicker([&](QWidget*, const QString& title) {
    asked = title;
    return answer;
  });
  dialog.SetFilePicker([&](QWidget*, const QString& preset) {
    asked = preset;
    return answer;
  });
  int helps = 0;
  dialog.SetHelpOpener([&] { ++helps; });
  dialog.show();
  QApplication::processEvents();

  answer = QStringLiteral("/out/wars");
  QTest::mouseClick(dialog.FolderButton(2), Qt::LeftButton);
  EXPECT_EQ(asked, Text("WARS形式"));
  EXPECT_EQ(dialog.FolderEdit(2)->text(), QStringLiteral("/out/wars/"));
  // An empty answer stands for a cancelled pick and must leave the edit unchanged.
  answer.clear();
  QTest::mouseClick(dialog.FolderButton(2), Qt::LeftButton);
  EXPECT_EQ(dialog.FolderEdit(2)->text(), QStringLiteral("/out/wars/"));
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  // On the first page the help button calls the opener exactly once.
  EXPECT_EQ(helps, 1);

  dialog.Pages()->setCurrentIndex(1);
  SaveScreenshot(dialog, "options-predicted-odds");
  dialog.EditFKEIBADO()->setText(QStringLiteral("/log/OLD.LOG"));
  answer.clear();
  // The file picker gets the edit's current text as its preset, so the cancelled pick can be
  // checked against what was asked.
  QTest::mouseClick(dialog.ButtonFKEIBADO(), Qt::LeftButton);
  EXPECT_EQ(asked, QStringLiteral("/log/OLD.LOG"));
  EXPECT_EQ(dialog.EditFKEIBADO()->text(), QStringLiteral("/log/OLD.LOG"));
  answer = QStringLiteral("/log/NEW.LOG");
  QTest::mouseClick(dialog.ButtonFKEIBADO(), Qt::LeftButton);
  EXPECT_EQ(dialog.EditFKEIBADO()->text(), QStringLiteral("/log/NEW.LOG"));
  answer = QStringLiteral("/kol");
  QTest::mouseClick(dialog.ButtonKOL(), Qt::LeftButton);
  // The KOL folder also gets a trailing slash appended.
  EXPECT_EQ(dialog.EditKOL()->text(), QStringLiteral("/kol/"));
  // The help has no page for the predicted odds.
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(helps, 1);
}

TEST_F(GuiDialogs, JVLinkSettingsAreKeptInItsOwnFileThroughTheMenu) {
  const std::string feed = home_.path() + "feed/here";
  std::filesystem::create_directories(feed);
  bool refused = false;
  WhenModal([&](QWidget& modal) {
    auto& dialog = static_cast<TJVLinkSettingsDialog&>(modal);
    // A feed folder that does not exist is refused, naming it.
    dialog.SetFolderPicker([](QWidget*, const QString&) { return QStringLiteral("/nowhere/feed"); });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("FeedPathButton")), Qt::LeftButton);
    dialog.accept();
    // A refused OK leaves the dialog open and reports one error naming the folder, with its added
    // slash, followed by the reason.
    refused = dialog.isVisible() && front_.Errors().size() == 1 &&
              front_.Errors()[0] == "/nowhere/feed/\n" + Utf8ToSjis("フォルダが存在しない。");
    dialog.SetFolderPicker([&](QWidget*, const QString&) { return QString::fromStdString(feed); });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("FeedPathButton")), Qt::LeftButton);
    // The key is typed with a line break that must not reach the file.
    dialog.KeyEdit()->setText(QStringLiteral("MYKEY\nSecond=1"));
    dialog.accept();
  });
  form_->findChild<QAction*>(QStringLiteral("O2"))->trigger();
  EXPECT_TRUE(refused);
  const TJVLinkSettings settings = ReadJVLinkSettings();
  EXPECT_EQ(settings.feedPath, feed + "/");
  // The save folder was never picked, so it is expected to default to JVCACHE/ under the test
  // home.
  EXPECT_EQ(settings.savePath, home_.path() + "JVCACHE/");
  EXPECT_EQ(settings.serviceKey, "MYKEYSecond=1");  // one line, whatever was typed
}

TEST_F(GuiDialogs, ImportWindowRunsItsModeAndClosesItself) {
  // A service key is stored and the feed folder is empty, so setup gets as far as finding no data.
  WriteJVLinkSetting(jvlink_ini::kServiceKey, "TESTKEY");
  std::filesystem::create_directories(home_.path() + "JVFEED");  // an empty feed
  struct TCase {
    int mode;
    const char* caption;
    TRecordingFrontEnd::TMessage::TKind kind;
    const char* text;  // "" for no message
  };
  // Mode 11 finds no new data and informs, mode 20 fails because setup has not been done, and mode
  // 99 has an empty caption and reports nothing.
  const TCase cases[] = {
      {11, "セットアップ", TRecordingFrontEnd::TMessage::TKind::kInformation, "更新データ無し"},
      {20, "更新", TRecordingFrontEnd::TMessage::TKind::kError, "セットアップが完了していません"},
      {99, "", TRecordingFrontEnd::TMessage::TKind::kError, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.mode);
    front_.messages.clear();
    TImport dialog(form_.get(), c.mode);
    EXPECT_EQ(dialog.windowTitle(), Text(c.caption));
    // TGuiFrontEnd calls onMessage before it records a message, so the screenshot catches the
    // dialog while it is still shown.
    front_.onMessage = [&] { SaveScreenshot(dialog, "import-" + std::to_string(c.mode)); };
    // No one presses a button: exec() returns only because the dialog closes itself after its mode
    // has run.
    dialog.exec();
    // The hook captures this iteration's dialog and case by reference, so it is cleared before
    // they go out of scope.
    front_.onMessage = nullptr;
    EXPECT_FALSE(dialog.isVisible());
    if (*c.text == '\0') {
      EXPECT_TRUE(front_.messages.empty());
    } else {
      ASSERT_EQ(front_.messages.size(), 1u);
      EXPECT_EQ(front_.messages[0].kind, c.kind);
      EXPECT_EQ(front_.messages[0].text, Utf8ToSjis(c.text));
    }
  }
}

TEST_F(GuiDialogs, HelpOpensTheHelpFileWithTheDesktopViewerElseTheOwnManual) {
  QString opened;
  bool viewer = true;
  // The opener stands in for the desktop: it records the path it was given and reports whether a
  // viewer took it.
  const auto opener = [&](const QString& path) {
    opened = path;
    return viewer;
  };
  // With no Umayado.chm in the home, the opener is never called and OpenHelp returns its own
  // manual window.
  QWidget* manual = OpenHelp(form_.get(), opener, QString());
  ASSERT_NE(manual, nullptr);  // no help file
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(manual->isVisible());
  EXPECT_TRUE(static_cast<QTextBrowser*>(manual)->toPlainText().contains(Text("一括予想")));
  SaveScreenshot(*manual, "help-manual");
  manual->close();
  QApplication::processEvents();

  home_.WriteFile("Umayado.chm", "ITSF");
  // Once the file exists and the viewer accepts it, OpenHelp returns null and shows no window of
  // its own.
  EXPECT_EQ(OpenHelp(form_.get(), opener, QString()), nullptr);
  EXPECT_EQ(opened, Q(home_.path() + "Umayado.chm"));
  viewer = false;  // no viewer on the desktop
  // When the viewer refuses the file, the help falls back to its own manual, here opened on the
  // "options" topic.
  EXPECT_NE(OpenHelp(form_.get(), opener, QStringLiteral("options")), nullptr);
}

// The manual opened from 基本設定 can be used while the dialog is up, stays
// open when it closes, lies over the main window and closes on Esc.
TEST_F(GuiDialogs, TheManualIsAWindowOfItsOwnBesideAnyDialog) {
  form_->move(100, 80);
  form_->resize(900, 700);
  QApplication::processEvents();
  QWidget* manual = nullptr;
  bool usable = false;
  WhenModal([&](QWidget& modal) {
    // BitBtn3 is clicked while 基本設定 is modal, so that the manual opens while the dialog is up.
    modal.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    manual = form_->findChild<QWidget*>(QStringLiteral("Manual"));
    // The manual is looked up under the form first and then under the dialog, so either parent is
    // found.
    if (manual == nullptr) manual = modal.findChild<QWidget*>(QStringLiteral("Manual"));
    ASSERT_NE(manual, nullptr);
    // Not blocked by the modal dialog: it belongs to it while it is up.
    usable = manual->isVisible() && manual->isWindow() && manual->parentWidget() == &modal;
    SaveScreenshot(*manual, "help-beside-options");
    modal.close();
  });
  form_->findChild<QAction*>(QStringLiteral("O1"))->trigger();
  QApplication::processEvents();
  ASSERT_NE(manual, nullptr);
  EXPECT_TRUE(usable);
  EXPECT_TRUE(manual->isVisible()) << "stays open when the dialog closes";
  // Once the dialog has closed, the manual belongs to the main window.
  EXPECT_EQ(manual->parentWidget(), form_.get());
  EXPECT_TRUE(form_->frameGeometry().contains(manual->geometry().center())) << "over the main window";
  QPointer<QWidget> alive(manual);
  QTest::keyClick(manual, Qt::Key_Escape);
  QApplication::processEvents();
  // Esc may either delete the manual or hide it; both pass.
  EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << "Esc closes it";
}

// Qt's own dialogs and buttons speak Japanese: the message boxes of the
// front end, the folder picker of 基本設定.
TEST_F(GuiDialogs, StandardDialogsSpeakJapanese) {
  // Unlike the recording front end, this one shows real message boxes, so the button texts come
  // from Qt's translations.
  TWidgetFrontEnd widgets;
  QStringList buttons;
  WhenModal([&](QWidget& box) {
    // Shortcut markers are stripped, so "&" does not enter the comparison.
    for (QPushButton* b : box.findChildren<QPushButton*>()) buttons << b->text().remove(QLatin1Char('&'));
    SaveScreenshot(box, "confirm-in-japanese");
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  widgets.Confirm(SJ("本当に中止しますか？"), false);
  // Sorting makes the check independent of the order in which the box lays out its buttons.
  buttons.sort();
  EXPECT_EQ(buttons.join(QLatin1Char(' ')), Text("いいえ(N) はい(Y)"));

  QStringList labels;
  WhenModal([&](QWidget& picker) {
    for (QPushButton* b : picker.findChildren<QPushButton*>()) labels << b->text().remove(QLatin1Char('&'));
    for (QLabel* l : picker.findChildren<QLabel*>()) labels << l->text().remove(QLatin1Char('&'));
    SaveScreenshot(picker, "folder-picker-in-japanese");
    picker.close();
  });
  // Qt's own picker is forced, so its buttons and labels are widgets whose translated texts can be
  // read; closing it cancels the pick.
  QFileDialog::getExistingDirectory(form_.get(), Text("詳細形式"), Q(home_.path()), QFileDialog::DontUseNativeDialog);
  EXPECT_TRUE(labels.contains(Text("キャンセル"))) << labels.join(QLatin1Char('|')).toStdString();
}

}  // namespace
