// The race list window: the six lists of the file menu on a sample
// database, its keys and mouse, header sorting, a race card that moves,
// the data fetch and the batch on the checked races.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "database/jv_records.h"
#include "gui/batch_dialog.h"
#include "gui/import_dialog.h"
#include "gui/main_window.h"
#include "gui/views/race_card_view.h"
#include "gui/views/race_list_grid.h"
#include "gui/views/race_list_model.h"
#include "gui/views/race_list_view.h"
#include "gui_test_support.h"
#include "import/jvlink_settings.h"
#include "sample/sample_record.h"
#include "support/sample_database.h"
#include "support/temp_home.h"
#include "views/race_list_row.h"

namespace {

// Wraps QString::fromUtf8 so the expected Japanese captions can be written as plain string
// literals and compared as Qt text.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Each test gets its own temporary home, a recording front end and a shown main window. TearDown
// frees the window while the home and the front end still exist.
class GuiRaceList : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    // The sample database must be in the home before the main window is built, so that the window
    // opens on it.
    if (WithSampleDatabase()) CopySampleDatabase(home_.path());
    form_ = std::make_unique<TMainForm>();
    // 1100 by 720 gives the lists room. Tests that need overflow shrink the window themselves.
    form_->resize(1100, 720);
    form_->show();
    QApplication::processEvents();
  }
  void TearDown() override { form_.reset(); }
  // GuiRaceListVoid overrides this to start from an empty home and write its own records.
  virtual bool WithSampleDatabase() const { return true; }

  // A list opened from the main window, with the races of the tree's
  // `node`-th key of its first year shown.
  TRaceListView* OpenShown(int kind, int region, int node = 0) {
    // If there is no year, or the first year has no `node`-th key, the view is returned with no
    // key shown. Otherwise Return on the key shows its races.
    TRaceListView* view = form_->OpenRaceList(kind, region);
    QApplication::processEvents();
    QTreeWidgetItem* year = view->TreeView1()->topLevelItem(0);
    if (year == nullptr || year->childCount() <= node) return view;
    view->TreeView1()->setCurrentItem(year->child(node));
    QTest::keyClick(view->TreeView1(), Qt::Key_Return);
    return view;
  }

  // The rows as "<key><- when unchecked><* when selected>".
  static std::vector<std::string> Rows(const TRaceListView& view) {
    std::vector<std::string> rows;
    const TRaceList& list = view.List();
    for (int i = 0; i < static_cast<int>(list.Races().size()); ++i) {
      rows.push_back(list.Races()[static_cast<std::size_t>(i)].RaceKey() + (list.Checked(i) ? "" : "-") +
                     (view.RaceList()->SelectedRow() == i ? "*" : ""));
    }
    return rows;
  }

  static void ClickHeader(TRaceListView& view, int column) {
    QHeaderView* header = view.RaceList()->horizontalHeader();
    // Section 0 of the header is the mark column, so race column c sits at section c+1. This
    // matches the model's index(row, c + 1) used for the cells. The click lands in the middle of
    // the section.
    const int section = column + 1;
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  // This uses model columns, so column 0 is the mark column and races start at column 1.
  static QPoint CellCentre(const TRaceListView& view, int row, int column) {
    return view.RaceList()->visualRect(view.Model()->index(row, column)).center();
  }

  TTempHome home_;
  TGuiFrontEnd front_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(GuiRaceList, EachMenuModeOpensItsListAndShowsTheRacesOfAKey) {
  // Each mode names a menu action by its objectName, together with the kind, region and window
  // caption that the list it opens should report.
  const struct {
    const char* item;
    int kind, region;
    const char* caption;
  } modes[] = {
      {"R1", 25, 1, "レース一覧"}, {"T1", 15, 1, "特別登録"},   {"R2", 23, 1, "レース一覧"},
      {"R3", 26, 2, "レース一覧"}, {"R4", 24, 2, "レース一覧"}, {"YS", 45, 1, "年間スケジュール"},
  };
  QMdiArea* workspace = form_->Workspace();
  const QSize client = workspace->viewport()->size();
  int withRaces = 0;
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.item);
    form_->findChild<QAction*>(QString::fromLatin1(mode.item))->trigger();
    QApplication::processEvents();
    auto* view = qobject_cast<TRaceListView*>(workspace->activeSubWindow());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), Text(mode.caption));
    EXPECT_EQ(view->List().Kind(), mode.kind);
    EXPECT_EQ(view->List().Region(), mode.region);
    // Every list opens at the top-left of the workspace.
    EXPECT_EQ(view->pos(), QPoint(0, 0));
    EXPECT_EQ(view->Button1()->text(), Text("バッチモード(&B)"));
    EXPECT_EQ(view->Button2()->text(), Text("情報取得(&I)"));
    // The race panel stays hidden until Return shows a key.
    EXPECT_FALSE(view->Panel1()->isVisible()) << "no key shown yet";
    QTreeWidget* tree = view->TreeView1();
    // A mode whose database has no keys gets an empty tree, and the remaining checks are skipped
    // for it.
    if (view->List().Keys().empty()) {
      EXPECT_EQ(tree->topLevelItemCount(), 0);
      continue;
    }
    // The first key selected under its year.
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(0));
    EXPECT_TRUE(tree->topLevelItem(0)->text(0).endsWith(Text("年")));
    EXPECT_EQ(tree->currentItem()->text(0), Q(view->List().Keys()[0].Label(false)));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(view->Panel1()->isVisible());
    EXPECT_EQ(view->List().ShownKey(), 0);
    const int rows = view->Model()->rowCount();
    if (rows > 0) ++withRaces;
    // The grid shows the core's texts, selects the first race, holds the
    // focus, and the window stays within the workspace.
    for (int c = 0; c < kRaceListColumns && rows > 0; ++c) {
      // The grid shows exactly the text RaceListCell gives for core column c, in model column c+1.
      EXPECT_EQ(view->Model()->index(0, c + 1).data().toString(),
                Q(RaceListCell(view->List().Races()[0], c)));
    }
    // Model column 11 is the post time column, the same index as postTime in the void-race test.
    EXPECT_EQ(view->Model()->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(), Text("発走"));
    EXPECT_EQ(view->RaceList()->SelectedRow(), rows > 0 ? 0 : -1);
    EXPECT_EQ(QApplication::focusWidget(), view->RaceList());
    // The window stays 22 pixels short of the workspace's height and 4 pixels short of its width.
    EXPECT_LE(view->height(), client.height() - 22);
    EXPECT_LE(view->width(), client.width() - 4);
    // The mark column is one pixel wider than a row is high.
    EXPECT_EQ(view->RaceList()->columnWidth(0), view->RaceList()->rowHeight(0) + 1);
    SaveScreenshot(*view, std::string("race-list-") + mode.item);
  }
  EXPECT_GE(withRaces, 2) << "出馬表 and 成績（開催別） at least";
  // No list was closed in the loop, so all six stay open as separate subwindows.
  EXPECT_EQ(workspace->subWindowList().size(), 6) << "several lists open at once";
  SaveScreenshot(*form_, "race-lists");
}

TEST_F(GuiRaceList, GrowsToShowEveryRowWithinTheWorkspace) {
  // At 900 by 400 the workspace is too short for a whole meeting.
  form_->resize(900, 400);
  QApplication::processEvents();
  TRaceListView* view = OpenShown(23, 1);  // a meeting: more races than fit
  const int limit = form_->Workspace()->viewport()->height() - 22;
  ASSERT_GT(view->Model()->rowCount() * view->RaceList()->rowHeight(0), limit);
  EXPECT_LE(view->height(), limit);
  // The height is capped at the limit but falls less than one row short of it, so the window grows
  // as far as whole rows allow.
  EXPECT_GT(view->height(), limit - view->RaceList()->rowHeight(0));
  // A day fits whole: every row shown.
  TRaceListView* day = OpenShown(25, 1);
  const QTableView* grid = day->RaceList();
  EXPECT_GE(grid->viewport()->height(), day->Model()->rowCount() * grid->rowHeight(0));
  // 6 * 6 + 3 = 39 pixels.
  EXPECT_EQ(grid->columnWidth(1), 6 * 6 + 3) << "年月日: six bytes of 6 pixels";
  EXPECT_LE(day->width(), form_->Workspace()->viewport()->width() - 4);
}

TEST_F(GuiRaceList, KeysAndMouseOfTheGridAndTheTree) {
  TRaceListView* view = OpenShown(25, 1);
  TRaceListGrid* grid = view->RaceList();
  const int rows = view->Model()->rowCount();
  ASSERT_GE(rows, 4);
  // Space toggles and moves down, Shift+Space toggles and moves up; Ctrl
  // and Alt leave the marks alone.
  QTest::keyClick(grid, Qt::Key_Space);
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_FALSE(view->List().Checked(0));
  EXPECT_FALSE(view->List().Checked(1));
  EXPECT_EQ(grid->SelectedRow(), 2);
  // Shift+Space unchecks row 2 and moves back to row 1. The Ctrl+Space after it leaves row 1
  // unchecked and selected.
  QTest::keyClick(grid, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_FALSE(view->List().Checked(2));
  EXPECT_EQ(grid->SelectedRow(), 1);
  QTest::keyClick(grid, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_FALSE(view->List().Checked(1));
  EXPECT_EQ(grid->SelectedRow(), 1);
  // At the last row the mark toggles and the selection stays.
  grid->SelectRow(rows - 1);
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_FALSE(view->List().Checked(rows - 1));
  EXPECT_EQ(grid->SelectedRow(), rows - 1);
  // A click on a mark toggles it; the selection stays and the grid keeps
  // the focus.
  view->TreeView1()->setFocus();
  // Row 0 was unchecked above, so this click on its mark checks it again.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*view, 0, 0));
  EXPECT_TRUE(view->List().Checked(0));
  EXPECT_EQ(grid->SelectedRow(), rows - 1);
  EXPECT_EQ(QApplication::focusWidget(), grid);
  // A click on a race selects it.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*view, 3, 4));
  EXPECT_EQ(grid->SelectedRow(), 3);
  EXPECT_EQ(view->List().Selected(), 3);
  SaveScreenshot(*view, "race-list-checks");

  // Enter and a double-click open race cards on the races shown.
  std::vector<int> asked;
  // The signal carries every race shown plus the chosen index. Return on selected row 3 and a
  // double-click on row 2 should give 3, then 2.
  QObject::connect(view, &TRaceListView::raceCardRequested,
                   [&](const std::vector<TRace>& races, int index) {
                     EXPECT_EQ(races.size(), static_cast<std::size_t>(rows));
                     asked.push_back(index);
                   });
  QTest::keyClick(grid, Qt::Key_Return);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*view, 2, 4));
  EXPECT_EQ(asked, (std::vector<int>{3, 2}));
  EXPECT_TRUE(front_.Texts(TRecordingFrontEnd::TMessage::TKind::kInformation).empty());
  std::vector<int> cards;
  // Each race card is a subwindow whose Opener is this list. The cards are closed and their
  // deferred deletes flushed, so only the list is left and it can be made active again.
  for (QMdiSubWindow* window : form_->Workspace()->subWindowList()) {
    if (auto* card = qobject_cast<TRaceCardView*>(window)) {
      cards.push_back(card->Card().Index());
      EXPECT_EQ(card->Opener(), view);
      card->close();
    }
  }
  EXPECT_EQ(cards, (std::vector<int>{3, 2}));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  form_->Workspace()->setActiveSubWindow(view);

  // Esc in the grid goes to the tree; Enter on a year folds it; Esc in the
  // tree closes the window.
  QTest::keyClick(grid, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), view->TreeView1());
  QTreeWidgetItem* year = view->TreeView1()->topLevelItem(0);
  view->TreeView1()->setCurrentItem(year);
  // Return on a year toggles its fold, so two presses leave it expanded again.
  QTest::keyClick(view->TreeView1(), Qt::Key_Return);
  EXPECT_FALSE(year->isExpanded());
  QTest::keyClick(view->TreeView1(), Qt::Key_Return);
  EXPECT_TRUE(year->isExpanded());
  EXPECT_EQ(view->List().ShownKey(), 0) << "a year shows no races";
  // QPointer becomes null once the window is deleted, which happens only after the deferred
  // deletes are flushed.
  QPointer<TRaceListView> guard(view);
  QTest::keyClick(view->TreeView1(), Qt::Key_Escape);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull()) << "closing frees the window";
  EXPECT_TRUE(form_->Workspace()->subWindowList().empty());
}

TEST_F(GuiRaceList, HeaderClicksSortAndKeepSelectionAndChecks) {
  TRaceListView* view = OpenShown(23, 1);
  ASSERT_GE(view->Model()->rowCount(), 3);
  // 年月日 twice: descending, then ascending again.
  view->RaceList()->SelectRow(1);
  QTest::keyClick(view->RaceList(), Qt::Key_Space);  // row 1 unchecked, row 2 selected
  const std::vector<std::string> ascending = Rows(*view);
  // The first click on 年月日 stores sort code -1 and exactly reverses the rows. Marks and the
  // selection marker travel with their races.
  ClickHeader(*view, 0);
  EXPECT_EQ(ReadInteger(ini::kRaceList, ini::kSort, 0), -1);
  const std::vector<std::string> descending = Rows(*view);
  EXPECT_EQ(descending, std::vector<std::string>(ascending.rbegin(), ascending.rend()));
  ClickHeader(*view, 0);
  EXPECT_EQ(ReadInteger(ini::kRaceList, ini::kSort, 0), 1);
  EXPECT_EQ(Rows(*view), ascending);
  // コース while the order is -2 (racecourse, descending): -8.
  WriteInteger(ini::kRaceList, ini::kSort, -2);
  ClickHeader(*view, 7);
  EXPECT_EQ(ReadInteger(ini::kRaceList, ini::kSort, 0), -8);
  EXPECT_EQ(view->List().SortCode(), -8);
  const std::vector<TRace>& races = view->List().Races();
  for (std::size_t i = 1; i < races.size(); ++i) {
    // Track outweighs distance in this key as long as distances stay below 10000, so the check
    // reads "by track, then distance, descending".
    EXPECT_GE(races[i - 1].Track() * 10000 + races[i - 1].Distance(), races[i].Track() * 10000 + races[i].Distance());
  }
  std::vector<std::string> sorted = Rows(*view);
  // The rows in date order are also in string order of their keys, so sorting the strings compares
  // the two lists as sets of races with their marks.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, ascending) << "the same marks and selection";
  // The races stay those shown, whichever node the tree has moved to.
  QTreeWidgetItem* year = view->TreeView1()->topLevelItem(0);
  ASSERT_GE(year->childCount(), 2);
  // Moving the tree's current item without Return shows no new key, so the header click still
  // sorts the races of key 0.
  view->TreeView1()->setCurrentItem(year->child(1));
  ClickHeader(*view, 0);  // 年月日 after -8: -1
  EXPECT_EQ(view->List().ShownKey(), 0);
  EXPECT_EQ(view->List().SortCode(), -1);
  EXPECT_EQ(Rows(*view), descending);
  // A double-click on another key shows it.
  const QPoint node = view->TreeView1()->visualItemRect(year->child(1)).center();
  // The first click selects the node, and the double-click then shows it.
  QTest::mouseClick(view->TreeView1()->viewport(), Qt::LeftButton, {}, node);
  QTest::mouseDClick(view->TreeView1()->viewport(), Qt::LeftButton, {}, node);
  EXPECT_EQ(view->List().ShownKey(), 1);
  SaveScreenshot(*view, "race-list-sorted");
}

TEST_F(GuiRaceList, AMovedRaceCardSelectsItsRaceOrTheFirstRow) {
  TRaceListView* view = OpenShown(25, 1);
  const std::vector<TRace> races = view->List().Races();
  ASSERT_GE(races.size(), 3u);
  view->RaceList()->SelectRow(1);
  view->SelectRace(races[2].DateNumber(), races[2].RaceCode());
  EXPECT_EQ(view->RaceList()->SelectedRow(), 2);
  EXPECT_EQ(view->List().Selected(), 2);
  // No row has this date, so the selection falls back to the first row, both in the grid and in
  // the list.
  view->SelectRace(races[2].DateNumber() + 1, races[2].RaceCode());
  EXPECT_EQ(view->RaceList()->SelectedRow(), 0);
  EXPECT_EQ(view->List().Selected(), 0);
}

TEST_F(GuiRaceList, TheFetchKeepsUncheckedRacesAndTheSelection) {
  // The last race day: race cards, whose latest news can be fetched.
  TRaceListView* view = form_->OpenRaceList(25, 1);
  QTreeWidget* tree = view->TreeView1();
  QTreeWidgetItem* lastYear = tree->topLevelItem(tree->topLevelItemCount() - 1);
  tree->setCurrentItem(lastYear->child(lastYear->childCount() - 1));
  QTest::keyClick(tree, Qt::Key_Return);
  const std::size_t fetchable = view->List().FetchRaces().size();
  ASSERT_GE(fetchable, 3u);
  view->RaceList()->SelectRow(0);
  QTest::keyClick(view->RaceList(), Qt::Key_Space);
  QTest::keyClick(view->RaceList(), Qt::Key_Space);  // rows 0 and 1 unchecked, row 2 selected
  const std::vector<std::string> before = Rows(*view);
  // Unchecking two rows removes two races from the fetch.
  ASSERT_EQ(view->List().FetchRaces().size(), fetchable - 2);

  // With a service key and a feed path set, the fetch runs, but the feed folder holds only a .keep
  // file.
  WriteJVLinkSetting(jvlink_ini::kServiceKey, "TESTKEY1");
  home_.WriteFile("FEED/.keep", "");  // a feed folder without news: nothing to fetch
  WriteJVLinkSetting(jvlink_ini::kFeedPath, home_.path() + "FEED/");
  QString caption;
  int keys = 0;
  // While the modal window is not the import dialog, the callback only returns true. Once the
  // dialog is up, it records the caption and the first bar's maximum.
  front_.onPending = [&] {
    auto* dialog = qobject_cast<TImport*>(ModalWindow());
    if (dialog == nullptr) return true;
    caption = dialog->windowTitle();
    keys = dialog->ProgressBar(0)->maximum();
    SaveScreenshot(*dialog, "race-list-fetch");
    return false;
  };
  QTest::mouseClick(view->Button2(), Qt::LeftButton);
  EXPECT_EQ(caption, Text("速報データ"));
  // For example, 5 fetchable races with 2 unchecked give 3 + 3 = 6 keys.
  EXPECT_EQ(keys, static_cast<int>(fetchable - 2) + 3) << "the checked races and their day";
  EXPECT_EQ(ModalWindow(), nullptr);
  EXPECT_TRUE(front_.Errors().empty());
  EXPECT_EQ(Rows(*view), before);
  // The race card's word that it fetched data does the same.
  view->RaceDataUpdated();
  EXPECT_EQ(Rows(*view), before);
}

TEST_F(GuiRaceList, TheBatchPredictsTheCheckedRaces) {
  TRaceListView* view = OpenShown(23, 1);
  const int rows = view->Model()->rowCount();
  ASSERT_GE(rows, 3);
  // Every mark off but those of the second and the third race.
  for (int row = 0; row < rows; ++row) {
    if (row == 1 || row == 2) continue;
    QTest::mouseClick(view->RaceList()->viewport(), Qt::LeftButton, {}, CellCentre(*view, row, 0));
  }
  ASSERT_EQ(view->List().BatchRaces().size(), 2u);
  const TRace second = view->List().Races()[1];
  TBatchOutcome outcome;
  QString caption;
  // The callback runs on the modal batch dialog. It expects variant 2, presses start, reads the
  // outcome and closes the dialog with Esc.
  WhenModal([&](QWidget& modal) {
    auto* dialog = qobject_cast<TBatchProcess*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Variant(), 2);
    caption = dialog->windowTitle();
    QTest::mouseClick(dialog->StartButton(), Qt::LeftButton);
    outcome = dialog->Outcome();
    SaveScreenshot(*dialog, "race-list-batch");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::mouseClick(view->Button1(), Qt::LeftButton);
  EXPECT_EQ(ModalWindow(), nullptr);
  EXPECT_EQ(outcome.races, 2);
  EXPECT_EQ(outcome.scored, 2);
  EXPECT_TRUE(caption.startsWith(Text("一括予想（"))) << caption.toStdString();
  // Nothing checked: no dialog.
  QTest::mouseClick(view->RaceList()->viewport(), Qt::LeftButton, {}, CellCentre(*view, 1, 0));
  QTest::mouseClick(view->RaceList()->viewport(), Qt::LeftButton, {}, CellCentre(*view, 2, 0));
  QTest::mouseClick(view->Button1(), Qt::LeftButton);
  QTest::mouseClick(view->Button2(), Qt::LeftButton);
  EXPECT_EQ(ModalWindow(), nullptr);
}

// A race day of the races that the sample world does not hold: void and
// cancelled ones.
class GuiRaceListVoid : public GuiRaceList {
 protected:
  bool WithSampleDatabase() const override { return false; }
};

TEST_F(GuiRaceListVoid, VoidAndCancelledRacesSaySoInThePostTime) {
  std::string records, index;
  // The three records share one date and differ only in the record kind character. The rows appear
  // in key order, so each kind meets one of the three post-time texts checked below.
  for (const auto& [key, kind] : {std::pair{"2004122605050801", '7'}, std::pair{"2004122605050802", '0'},
                                  std::pair{"2004122605050803", '9'}}) {
    sample::TRecordWriter w("RA", jv::ra::kLength, kind, 20041226);
    w.RaceKey(key);
    w.Text(jv::ra::kShortName10, SJ("ミズナラ特別"));
    w.Raw(jv::ra::kTrack, "17");
    w.Number(jv::ra::kDistance, 1600);
    w.Raw(jv::ra::kStartTime, "1225");
    records += w.bytes();
    index += key;
  }
  // All three records go into one data file, and their keys go into the year's index.
  home_.WriteFile("DATA/RA/20040505.DAT", records);
  home_.WriteFile("DATA/RA/2004.IDX", index);
  TRaceListView* view = OpenShown(25, 1);
  ASSERT_EQ(view->Model()->rowCount(), 3);
  const int postTime = 11;
  EXPECT_EQ(view->Model()->index(0, postTime).data().toString(), Text("12:25"));
  EXPECT_EQ(view->Model()->index(1, postTime).data().toString(), Text("無 効"));
  EXPECT_EQ(view->Model()->index(2, postTime).data().toString(), Text("中 止"));
  // Neither void nor cancelled races go to the batch or the fetch.
  EXPECT_EQ(view->List().BatchRaces().size(), 1u);
  EXPECT_TRUE(view->List().FetchRaces().empty());
  SaveScreenshot(*view, "race-list-void");
}

}  // namespace
