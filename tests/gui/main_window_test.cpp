// The main window: its menus, the first start, its placement, the deferred
// start and the analysis command.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "analysis/base_list.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "app/version.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/views/analysis_view.h"
#include "gui_test_support.h"
#include "import/local_jvlink.h"
#include "support/temp_home.h"

namespace {

// No window is made in SetUp, so a test can configure one, for example with a JV-Link factory,
// before it is shown.
class GuiMainWindow : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }

  // The single processEvents after show() runs the start work queued by showing, so callers get a
  // window that has finished starting.
  static std::unique_ptr<TMainForm> Open() {
    auto form = std::make_unique<TMainForm>();
    form->show();
    QApplication::processEvents();  // the deferred start
    return form;
  }

  TTempHome home_;
  TGuiFrontEnd front_;
};

QString Caption(const char* utf8) { return QString::fromUtf8(utf8); }

// The texts of a menu's items in order; separators as "-", submenus with
// their items after them.
QStringList Items(const QMenu* menu) {
  QStringList items;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      items << QStringLiteral("-");
    } else {
      items << action->objectName() + QStringLiteral("=") + action->text();
      if (action->menu() != nullptr) {
        for (const QString& sub : Items(action->menu())) items << QStringLiteral("  ") + sub;
      }
    }
  }
  return items;
}

TEST_F(GuiMainWindow, MenusHoldEveryItemInOrderWithCaptionsAndShortcuts) {
  auto form = std::make_unique<TMainForm>();
  form->show();
  // The administrator menu appears only once JV-Link is there.
  QMenu* owner = form->findChild<QMenu*>(QStringLiteral("Owner1"));
  ASSERT_NE(owner, nullptr);
  // Checked before any event is processed, which is why this test builds the window itself instead
  // of calling Open().
  EXPECT_FALSE(owner->menuAction()->isVisible());
  QApplication::processEvents();
  EXPECT_TRUE(owner->menuAction()->isVisible());
  EXPECT_EQ(form->windowTitle(), Q(ApplicationTitle()));
  // Pins the full title text, version included, beyond matching ApplicationTitle().
  EXPECT_EQ(form->windowTitle(), Caption("ミズナラ for JRA-VAN Data Lab. Version 1.3.2"));

  struct TMenu {
    const char* name;
    const char* caption;
    QStringList items;
  };
  const TMenu menus[] = {
      {"File1", "ファイル(&F)",
       {Caption("R1=出馬表"), Caption("T1=特別登録馬名表"), Caption("R2=成績（開催別）"), Caption("R3=地方海外（月別）"),
        Caption("R4=地方海外（場別）"), Caption("YS=開催スケジュール"), "-", Caption("B1=一括予想(&B)"), "-",
        Caption("Exit1=終了(&X)")}},
      {"Owner1", "管理者(&A)", {Caption("A1=検証(&A)"), Caption("M1=再構築(&R)")}},
      {"D1", "データベース(&D)",
       {Caption("U1=更新(&U)"), "-", Caption("SA=完全セットアップ(&A)"), Caption("SM=最小セットアップ(&M)"),
        Caption("N5=分割セットアップ(&D)"), Caption("  DIFF=蓄積情報セットアップ(&D)"),
        Caption("  RACE=レース情報セットアップ(&R)"), Caption("  BLOD=血統情報セットアップ(&B)"),
        Caption("  SLOP=坂路調教情報セットアップ(&S)"), "-", Caption("KOL=KOL予想オッズ登録(&K)")}},
      {"Option1", "オプション(&O)", {Caption("O1=基本設定(&E)"), Caption("O2=JV-Link設定(&J)")}},
      {"Help1", "ヘルプ(&H)", {Caption("Contents1=目次(&C)"), Caption("About1=バージョン情報(&A)...")}},
  };
  const QList<QAction*> bar = form->menuBar()->actions();
  // The loop pairs bar entries with the table by index, so both the count and the order of the
  // menus matter.
  ASSERT_EQ(bar.size(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(menus[i].name);
    QMenu* menu = bar[i]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QString::fromLatin1(menus[i].name));
    EXPECT_EQ(menu->title(), Caption(menus[i].caption));
    EXPECT_EQ(Items(menu), menus[i].items);
  }
  EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("R1"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
  EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("T1"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));

  QMenu* file = form->findChild<QMenu*>(QStringLiteral("File1"));
  // Popped up and painted so the screenshot shows the open menu; it is hidden again before the
  // window shot.
  file->popup(form->mapToGlobal(QPoint(0, 0)));
  QApplication::processEvents();
  SaveScreenshot(*file, "main-file-menu");
  file->hide();
  SaveScreenshot(*form, "main-window");
}

TEST_F(GuiMainWindow, FirstStartWritesTheDesignPlacementAndTheOutputFolders) {
  // Two output values already exist. The test checks that they survive while the missing ones are
  // filled in.
  home_.WriteFile("Umayado.ini", "[OutPut]\r\nWARS_PATH=/keep/\r\nTF_EXT_TYPE=1\r\n");
  {
    // Scoped so the window is destroyed at the closing brace. That destruction writes the
    // placement and clears the process-wide list.
    auto form = Open();
    EXPECT_NE(_BaseList, nullptr);  // the process-wide objects
    EXPECT_EQ(form->pos(), QPoint(200, 182));
    EXPECT_EQ(form->size(), QSize(508, 320));
    EXPECT_EQ(form->Timer()->interval(), 1000);
    EXPECT_TRUE(form->Timer()->isActive());
  }
  EXPECT_EQ(_BaseList, nullptr);
  // The saved placement matches the position and size checked above; state 0 is the normal, not
  // maximised, window.
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kTop, -1), 182);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kLeft, -1), 200);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kWidth, -1), 508);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kHeight, -1), 320);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kState, -1), 0);
  const std::string text = home_.path() + "TEXT/";
  // Each of these four output keys defaults to the TEXT folder under the home.
  for (const char* key : {ini::kYosoPath, ini::kSniperPath, ini::kOversPath, ini::kTfExtPath}) {
    EXPECT_EQ(ReadString(ini::kOutPut, key, ""), text) << key;
  }
  // Values that were there stay.
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kWarsPath, ""), "/keep/");
  EXPECT_EQ(ReadString(ini::kOutPut, ini::kTfExtType, ""), "1");
}

TEST_F(GuiMainWindow, PlacementSurvivesARestartAndAMaximisedCloseKeepsTheNormalOne) {
  {
    auto form = Open();
    form->move(40, 30);
    form->resize(700, 500);
    form->close();
  }
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kLeft, -1), 40);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kTop, -1), 30);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kWidth, -1), 700);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kHeight, -1), 500);
  {
    auto form = Open();
    EXPECT_EQ(form->pos(), QPoint(40, 30));
    EXPECT_EQ(form->size(), QSize(700, 500));
    // Maximising before close saves state 2, while the stored width and height stay the normal 700
    // by 500.
    form->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    form->close();
  }
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kState, -1), 2);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kWidth, -1), 700);
  EXPECT_EQ(ReadInteger(ini::kWindow, ini::kHeight, -1), 500);
  {
    auto form = Open();
    EXPECT_TRUE(form->windowState().testFlag(Qt::WindowMaximized));
    // After a restart the window reopens maximised, and its normal geometry keeps the saved size,
    // so un-maximising restores 700 by 500.
    EXPECT_EQ(form->normalGeometry().size(), QSize(700, 500));
  }
}

TEST_F(GuiMainWindow, WithoutJVLinkItSaysSoOnceAndCloses) {
  auto form = std::make_unique<TMainForm>();
  // The factory must be set before show(), because the start queued by showing is what calls it;
  // throwing stands for JV-Link being absent.
  form->SetJVLinkFactory([]() -> std::unique_ptr<TLocalJVLink> { throw std::runtime_error("no control"); });
  form->show();
  front_.onMessage = [&] { SaveScreenshot(*form, "main-without-jvlink"); };
  QApplication::processEvents();
  QApplication::processEvents();
  // Exactly one error is recorded: two Shift-JIS lines joined by a newline. The window is then
  // hidden, holds no JV-Link and keeps the administrator menu hidden.
  EXPECT_EQ(front_.Errors(), std::vector<std::string>{SJ("JV-Linkがインストールされていません。") + "\n" +
                                                      SJ("詳細はJRA-VANのホームページを参照して下さい。")});
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->JVLink(), nullptr);
  EXPECT_FALSE(form->findChild<QMenu*>(QStringLiteral("Owner1"))->menuAction()->isVisible());
}

TEST_F(GuiMainWindow, AnalysisCommandOpensItsWindowAndTheWindowRuns) {
  auto form = Open();
  form->findChild<QAction*>(QStringLiteral("A1"))->trigger();
  // The cast yields null unless the active subwindow is the analysis view, so the assertion also
  // checks which window opened.
  auto* view = qobject_cast<TAnalysis*>(form->Workspace()->activeSubWindow());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->pos(), QPoint(0, 0));
  EXPECT_TRUE(front_.messages.empty());
  EXPECT_TRUE(form->isVisible());
  // Exit hides the main window without any message.
  form->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
