// The race card window: opened from a race list on a settled race and on
// race cards, a race before the draw, bet types without candidates, the
// keys that step through the day and turn the pages, a runner's past race
// in a window of its own, the news fetch and the race video.
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/sjis.h"
#include "gui/import_dialog.h"
#include "gui/main_window.h"
#include "gui/views/card_grid_model.h"
#include "gui/views/card_grid_view.h"
#include "gui/views/horse_data_view.h"
#include "gui/views/person_data_view.h"
#include "gui/views/race_card_view.h"
#include "gui/views/race_list_grid.h"
#include "gui/views/race_list_view.h"
#include "gui_test_support.h"
#include "import/jvlink_settings.h"
#include "import/local_jvlink.h"
#include "sample/sample_race_records.h"
#include "support/sample_database.h"
#include "support/sample_race_of_key.h"
#include "support/temp_home.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Cell(TRaceCardView& view, TCardGridId id, int row, int column, int role = Qt::DisplayRole) {
  TCardGridModel& model = view.Grid(id)->Model();
  return model.data(model.index(row, column), role).toString();
}

QColor Back(TRaceCardView& view, TCardGridId id, int row, int column) {
  TCardGridModel& model = view.Grid(id)->Model();
  return model.data(model.index(row, column), Qt::BackgroundRole).value<QBrush>().color();
}

class GuiRaceCard : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    if (WithSampleDatabase()) CopySampleDatabase(home_.path());
    form_ = std::make_unique<TMainForm>();
    form_->resize(1100, 720);
    form_->show();
    QApplication::processEvents();
  }
  void TearDown() override { form_.reset(); }
  virtual bool WithSampleDatabase() const { return true; }

  // A race list of the race days with the races of the last day whose
  // first race is settled (or not) shown.
  TRaceListView* OpenDay(bool settled) { return ShowNewestRaceDay(*form_, settled); }

  // Enter on a row of the list: the race card opened on it.
  TRaceCardView* OpenFromList(TRaceListView* list, int row) {
    list->RaceList()->SelectRow(row);
    QTest::keyClick(list->RaceList(), Qt::Key_Return);
    QApplication::processEvents();
    return qobject_cast<TRaceCardView*>(form_->Workspace()->activeSubWindow());
  }

  TTempHome home_;
  TGuiFrontEnd front_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(GuiRaceCard, ASettledRaceOpensOnItsResultsWithEveryBetPage) {
  TRaceListView* list = OpenDay(true);
  ASSERT_GE(list->List().Races().size(), 3u);
  const auto started = std::chrono::steady_clock::now();
  TRaceCardView* view = OpenFromList(list, 1);
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_NE(view, nullptr);
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000);
  const TRace& race = view->Card().Race();
  EXPECT_EQ(race.RaceKey(), list->List().Races()[1].RaceKey());
  EXPECT_EQ(view->windowTitle(), Q(view->Card().Caption()));
  EXPECT_EQ(view->Header()->text(), Q(view->Card().Header()));
  QTabWidget* pages = view->PageControl1();
  EXPECT_EQ(pages->currentIndex(), kResultPage);
  for (int page = 0; page < pages->count(); ++page) EXPECT_TRUE(pages->isTabVisible(page)) << page;
  EXPECT_EQ(pages->tabText(kResultPage), Text("成績表"));
  EXPECT_EQ(pages->tabText(kSanRenPage), Text("馬単・３連複・３連単"));

  // The results in finishing order; the winner's place, and its popularity
  // in the colours of the popularity.
  ASSERT_GT(view->Grid(TCardGridId::Result)->Model().rowCount(), 5);
  EXPECT_EQ(Cell(*view, TCardGridId::Result, 0, result_column::kPlace), Text("１"));
  EXPECT_EQ(view->Grid(TCardGridId::Result)->currentIndex().column(), 3);
  EXPECT_FALSE(view->Footer2()->text().isEmpty());
  EXPECT_EQ(view->Footer2()->text(), Q(view->Card().ResultFooterText()));
  const QString captions[] = {Text("着"), Text("馬"), Text("印"), Text("馬名")};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(view->Grid(TCardGridId::Result)->Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
              captions[c]);
  }
  SaveScreenshot(*view, "race-card-results");

  // The trifecta grid holds every candidate but made only what it showed;
  // the winning combination is magenta.
  TCardGridView* trifecta = view->Grid(TCardGridId::SanRenTan);
  EXPECT_EQ(trifecta->Model().rowCount(), race.BetCount(7));
  EXPECT_GT(race.BetCount(7), 300);
  int winner = -1;
  for (int n = 0; n < race.BetCount(7); ++n) {
    if (race.Bet(7, n).Payout > 0) winner = n;
  }
  ASSERT_GE(winner, 0);
  EXPECT_EQ(Back(*view, TCardGridId::SanRenTan, winner, 1), QColor(255, 0, 255));
  EXPECT_EQ(Cell(*view, TCardGridId::SanRenTan, winner, 1), Q(view->Card().Grid(TCardGridId::SanRenTan).Text(winner, 1)));

  // The pages of the bets, each in a screenshot; Space turns to the next
  // page and round, Shift+Space back.
  const char* names[] = {"race-card-card", "race-card-tan-fuku", "race-card-umaren", "race-card-sanren"};
  for (int page = kCardPage; page <= kSanRenPage; ++page) {
    pages->setCurrentIndex(page);
    QApplication::processEvents();
    SaveScreenshot(*view, names[page]);
  }
  view->Grid(TCardGridId::Tan)->setFocus();
  QTest::keyClick(view->Grid(TCardGridId::Tan), Qt::Key_Space);
  EXPECT_EQ(pages->currentIndex(), kResultPage);
  QTest::keyClick(view->Grid(TCardGridId::Result), Qt::Key_Space);
  EXPECT_EQ(pages->currentIndex(), kCardPage);
  QTest::keyClick(view->Grid(TCardGridId::HorseList), Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(pages->currentIndex(), kResultPage);
  QTest::keyClick(view->Grid(TCardGridId::Result), Qt::Key_Space, Qt::AltModifier);
  EXPECT_EQ(pages->currentIndex(), kResultPage);

  // The window fills the workspace's width less 4 pixels.
  EXPECT_EQ(view->width(), form_->Workspace()->viewport()->width() - 4);
  EXPECT_LE(view->height(), form_->Workspace()->viewport()->height() - 22);
  EXPECT_EQ(view->pos(), QPoint(0, 0));
}

TEST_F(GuiRaceCard, CtrlPageDownStepsThroughTheDayRoundTheEndAndTellsTheList) {
  TRaceListView* list = OpenDay(false);
  const int count = static_cast<int>(list->List().Races().size());
  ASSERT_GE(count, 3);
  TRaceCardView* view = OpenFromList(list, count - 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->PageControl1()->currentIndex(), kCardPage);
  EXPECT_FALSE(view->PageControl1()->isTabVisible(kResultPage));
  EXPECT_TRUE(view->Card().CanFetch());
  std::vector<std::pair<int, int>> told;
  QObject::connect(view, &TRaceCardView::raceSelected, [&](int date, int code) { told.emplace_back(date, code); });

  TCardGridView* grid = view->Grid(TCardGridId::HorseList);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(view->Card().Index(), 0);
  const TRace& first = list->List().Races()[0];
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(first.DateNumber(), first.RaceCode()));
  EXPECT_EQ(list->RaceList()->SelectedRow(), 0) << "the list selects the race too";
  EXPECT_EQ(view->windowTitle(), Q(view->Card().Caption()));
  QTest::keyClick(grid, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(view->Card().Index(), count - 1);
  EXPECT_EQ(list->RaceList()->SelectedRow(), count - 1);
  view->ActionNext()->trigger();
  EXPECT_EQ(view->Card().Index(), 0);
  // Each race fits the grids to its own texts: the grid holds its columns.
  std::set<int> widths;
  for (int i = 0; i < count; ++i) {
    int columns = 0;
    for (int c = 0; c < grid->Model().columnCount(); ++c) columns += grid->columnWidth(c) + 1;
    EXPECT_GE(grid->width(), columns) << view->Card().Race().RaceKey();
    widths.insert(grid->width());
    view->ActionNext()->trigger();
  }
  EXPECT_GT(widths.size(), 1u);
  EXPECT_EQ(view->Card().Index(), 0);

  // The card grid and the past form beside it: the arrows cross, the rows
  // scroll together.
  TCardGridView* info = view->Grid(TCardGridId::HorseInfo);
  grid->setFocus();
  grid->SelectCell(2, grid->Model().columnCount() - 1);
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), info);
  EXPECT_EQ(info->currentIndex().row(), 2);
  EXPECT_EQ(info->currentIndex().column(), 0);
  QTest::keyClick(info, Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->currentIndex().column(), grid->Model().columnCount() - 1);
  info->verticalScrollBar()->setValue(info->verticalScrollBar()->maximum());
  EXPECT_EQ(grid->verticalScrollBar()->value(), info->verticalScrollBar()->value());
  SaveScreenshot(*view, "race-card-before-the-race");

  // Closing the list leaves the card working; Esc closes the card.
  list->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view->Opener(), nullptr);
  view->ActionNext()->trigger();
  EXPECT_EQ(view->Card().Index(), 1);
  QPointer<TRaceCardView> guard(view);
  QTest::keyClick(grid, Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST_F(GuiRaceCard, APastRaceOpensInAWindowOfItsOwnWithTheRunnerPickedOut) {
  TRaceListView* list = OpenDay(true);
  TRaceCardView* view = OpenFromList(list, static_cast<int>(list->List().Races().size()) - 1);
  ASSERT_NE(view, nullptr);
  int row = -1;
  for (int r = 0; view->Card().RunnerAt(TCardGridId::HorseList, r) != nullptr && row < 0; ++r) {
    if (view->Card().RunnerAt(TCardGridId::HorseList, r)->PastRuns().size() >= 2) row = r;
  }
  ASSERT_GE(row, 0);
  const int horseID = view->Card().RunnerAt(TCardGridId::HorseList, row)->HorseID();
  TRaceCardView* past = nullptr;
  QObject::connect(view, &TRaceCardView::pastRaceCardOpened, [&](TRaceCardView* opened) { past = opened; });
  view->PageControl1()->setCurrentIndex(kCardPage);
  TCardGridView* info = view->Grid(TCardGridId::HorseInfo);
  info->setFocus();
  info->SelectCell(row, 1);
  QTest::keyClick(info, Qt::Key_Return);
  ASSERT_NE(past, nullptr);
  EXPECT_EQ(past->Opener(), view);
  EXPECT_EQ(past->Card().Index(), 1);
  EXPECT_TRUE(past->windowTitle().startsWith(Text(" 2走前 "))) << past->windowTitle().toStdString();
  // The runner in yellow, its rivals of today in green, on both runner grids.
  const int mine = past->Card().RunnerRow(TCardGridId::HorseList, horseID, 0);
  ASSERT_GE(mine, 0);
  EXPECT_EQ(past->Grid(TCardGridId::HorseList)->currentIndex().row(), mine);
  EXPECT_EQ(Back(*past, TCardGridId::HorseList, mine, card_column::kName), QColor(255, 255, 0));
  const int mineInResult = past->Card().RunnerRow(TCardGridId::Result, horseID, 0);
  EXPECT_EQ(past->Grid(TCardGridId::Result)->currentIndex().row(), mineInResult);
  EXPECT_EQ(Back(*past, TCardGridId::Result, mineInResult, result_column::kName), QColor(255, 255, 0));
  int green = 0;
  for (int r = 0; r < past->Grid(TCardGridId::Result)->Model().rowCount(); ++r) {
    if (Back(*past, TCardGridId::Result, r, result_column::kName) == QColor(0, 255, 0)) ++green;
  }
  EXPECT_EQ(past->PageControl1()->currentIndex(), kResultPage);
  SaveScreenshot(*past, "race-card-past-race");
  // Rivals that met before are rare in a small world; the count is only shown.
  RecordProperty("rivals", green);

  // A horse window selects a runner by registration number, else by number.
  const THorse* other = past->Card().RunnerAt(TCardGridId::Result, 0);
  past->SelectRunner(other->HorseID(), 0);
  EXPECT_EQ(past->Grid(TCardGridId::Result)->currentIndex().row(), 0);
  past->SelectRunner(0, past->Card().RunnerAt(TCardGridId::HorseList, 0)->HorseNo());
  EXPECT_EQ(past->Grid(TCardGridId::HorseList)->currentIndex().row(), 0);

  // The jockey column opens the jockey's person window, the name the horse
  // window in result order on that runner.
  past->Grid(TCardGridId::Result)->setFocus();
  past->Grid(TCardGridId::Result)->SelectCell(0, result_column::kJockey);
  QTest::keyClick(past->Grid(TCardGridId::Result), Qt::Key_Return);
  auto* person = qobject_cast<TPersonDataView*>(form_->Workspace()->activeSubWindow());
  ASSERT_NE(person, nullptr);
  EXPECT_EQ(person->windowTitle(), Text("騎手"));
  EXPECT_EQ(person->Person().Code, past->Card().RunnerAt(TCardGridId::Result, 0)->JockeyCode());
  past->Grid(TCardGridId::Result)->SelectCell(0, result_column::kName);
  QTest::keyClick(past->Grid(TCardGridId::Result), Qt::Key_Return);
  auto* horse = qobject_cast<THorseDataView*>(form_->Workspace()->activeSubWindow());
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->Data().Mode(), kResultOrder);
  EXPECT_EQ(horse->Data().Horse().HorseID(), past->Card().RunnerAt(TCardGridId::Result, 0)->HorseID());
  EXPECT_TRUE(front_.Texts(TRecordingFrontEnd::TMessage::TKind::kInformation).empty());
}

TEST_F(GuiRaceCard, TheFetchGoesThroughTheImportWindowAndTellsTheList) {
  TRaceListView* list = OpenDay(false);
  TRaceCardView* view = OpenFromList(list, 0);
  ASSERT_NE(view, nullptr);
  WriteJVLinkSetting(jvlink_ini::kServiceKey, "TESTKEY1");
  home_.WriteFile("FEED/.keep", "");  // a feed folder without news: nothing to fetch
  WriteJVLinkSetting(jvlink_ini::kFeedPath, home_.path() + "FEED/");
  QString caption;
  front_.onPending = [&] {
    auto* dialog = qobject_cast<TImport*>(ModalWindow());
    if (dialog == nullptr) return true;
    caption = dialog->windowTitle();
    return false;
  };
  int updated = 0;
  QObject::connect(view, &TRaceCardView::raceDataUpdated, [&] { ++updated; });
  const std::string key = view->Card().Race().RaceKey();
  QTest::keyClick(view->Grid(TCardGridId::HorseList), Qt::Key_F9);
  EXPECT_EQ(caption, Text("速報データ"));
  EXPECT_EQ(ModalWindow(), nullptr);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(view->Card().Race().RaceKey(), key);
  EXPECT_FALSE(view->Busy());
  EXPECT_TRUE(front_.Errors().empty());
}

TEST_F(GuiRaceCard, TheVideoPlaysThroughJVLinkOrSaysThereIsNone) {
  TRaceListView* list = OpenDay(true);
  TRaceCardView* view = OpenFromList(list, 0);
  ASSERT_NE(view, nullptr);
  TLocalJVLink jvlink;
  std::vector<std::string> played;
  jvlink.SetVideoPlayer([&](const std::string& path) {
    played.push_back(path);
    return 0;
  });
  view->SetJVLink(&jvlink);
  QTest::keyClick(view->Grid(TCardGridId::Result), Qt::Key_F5);
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(front_.Texts(TRecordingFrontEnd::TMessage::TKind::kInformation),
            std::vector<std::string>{SJ("公開映像がありません。")});
  const std::string key = view->Card().Race().RaceKey();
  home_.WriteFile("JVFEED/VIDEO/" + key + ".mp4", "video");
  view->ActionRV()->trigger();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_NE(played[0].find(key + ".mp4"), std::string::npos);
  EXPECT_EQ(front_.Texts(TRecordingFrontEnd::TMessage::TKind::kInformation).size(), 1u);
}

// Races written for the case: a race card before the draw and a field of
// four, on a day of their own.
class GuiRaceCardDay : public GuiRaceCard {
 protected:
  bool WithSampleDatabase() const override { return false; }
  void SetUp() override {
    GuiRaceCard::SetUp();
    sample::TWorld world;
    for (int i = 0; i < 6; ++i) {
      sample::THorse h;
      h.id = 2021100001 + i;
      h.name = Utf8ToSjis(i == 0 ? "ミズナラ" : "カシワ");
      world.horses.push_back(h);
    }
    std::string ra, se;
    auto race = [&](const std::string& key, char kind, int field, bool drawn) {
      sample::TRace r = SampleRaceOfKey(key);
      r.weekday = 1;
      r.distance = 1200;
      r.track = 23;
      r.ageCode = 13;
      r.conditions = {0, 999, 999, 999, 999};
      r.registered = field;
      r.startTime = 1005;
      for (int i = 0; i < field; ++i) {
        sample::TRunner runner;
        runner.horse = i;
        runner.horseNo = i + 1;
        runner.frame = drawn ? i + 1 : 0;
        r.runners.push_back(runner);
      }
      ra += sample::RaRecord(r, kind, 20251224);
      for (const sample::TRunner& runner : r.runners) se += sample::SeRecord(world, r, runner, kind, 20251224);
    };
    race("2025122706050801", '1', 6, false);
    race("2025122706050802", '2', 4, true);
    home_.WriteFile("DATA/RA/20250605.DAT", ra);
    home_.WriteFile("DATA/SE/20250605.DAT", se);
    home_.WriteFile("DATA/RA/2025.IDX", "2025122706050801" "2025122706050802");
  }
};

TEST_F(GuiRaceCardDay, BeforeTheDrawTheCardShowsProvisionalNumbersAndNoResults) {
  TRaceListView* list = OpenDay(false);
  ASSERT_EQ(list->List().Races().size(), 2u);
  TRaceCardView* view = OpenFromList(list, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->PageControl1()->currentIndex(), kCardPage);
  EXPECT_FALSE(view->PageControl1()->isTabVisible(kResultPage));
  EXPECT_FALSE(view->Card().CanFetch());
  ASSERT_EQ(view->Grid(TCardGridId::HorseList)->Model().rowCount(), 6);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(Cell(*view, TCardGridId::HorseList, row, 0), Text("仮")) << row;
  EXPECT_EQ(Cell(*view, TCardGridId::HorseList, 0, card_column::kName), Text(" ミズナラ"));
  EXPECT_EQ(view->Grid(TCardGridId::HorseList)->currentIndex(), view->Grid(TCardGridId::HorseList)->Model().index(0, 2));
  // Without runners' past runs there is no form; without a final card no bets.
  EXPECT_EQ(view->Grid(TCardGridId::HorseInfo)->Model().columnCount(), 1);
  for (int page : {kTanFukuPage, kUmaRenPage, kSanRenPage}) EXPECT_FALSE(view->PageControl1()->isTabVisible(page));
  // The grid's rows all show: the window is as high as they need.
  TCardGridView* grid = view->Grid(TCardGridId::HorseList);
  EXPECT_GE(grid->viewport()->height(), 6 * grid->verticalHeader()->defaultSectionSize());
  SaveScreenshot(*view, "race-card-before-the-draw");
  // F9 does nothing before the card is final.
  QTest::keyClick(grid, Qt::Key_F9);
  EXPECT_EQ(ModalWindow(), nullptr);
}

TEST_F(GuiRaceCardDay, AFieldOfFourHasNoPlaceOrBracketBets) {
  TRaceListView* list = OpenDay(false);
  TRaceCardView* view = OpenFromList(list, 1);
  ASSERT_NE(view, nullptr);
  QTabWidget* pages = view->PageControl1();
  EXPECT_TRUE(pages->isTabVisible(kTanFukuPage));
  EXPECT_TRUE(pages->isTabVisible(kUmaRenPage));
  EXPECT_TRUE(pages->isTabVisible(kSanRenPage));
  EXPECT_TRUE(view->Panel(TCardGridId::Fuku)->isHidden());
  EXPECT_TRUE(view->Panel(TCardGridId::WakuRen)->isHidden());
  EXPECT_FALSE(view->Panel(TCardGridId::Tan)->isHidden());
  EXPECT_FALSE(view->Panel(TCardGridId::Wide)->isHidden());
  EXPECT_EQ(view->Grid(TCardGridId::Tan)->Model().rowCount(), 4);
  EXPECT_EQ(view->Grid(TCardGridId::SanRenTan)->Model().rowCount(), 24);
  EXPECT_EQ(view->OddsLine(TCardGridId::UmaRen)->text(), Q(view->Card().OddsLineText(3)));
  // Without Fuku the win grid keeps the arrow to itself.
  TCardGridView* tan = view->Grid(TCardGridId::Tan);
  pages->setCurrentIndex(kTanFukuPage);
  tan->setFocus();
  tan->SelectCell(0, tan->Model().columnCount() - 1);
  QTest::keyClick(tan, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), tan);
  SaveScreenshot(*view, "race-card-no-place-bets");
  // The panel as wide as its grid, though its page was hidden when fitted.
  EXPECT_EQ(view->Panel(TCardGridId::Tan)->width(), tan->width());
  // Stepping on from the last race goes round to the first.
  view->ActionNext()->trigger();
  EXPECT_EQ(view->Card().Index(), 0);
  EXPECT_FALSE(pages->isTabVisible(kTanFukuPage));
  EXPECT_EQ(pages->currentIndex(), kCardPage);
}

}  // namespace
