// The analysis window: opened from 管理者 → 検証 after a batch over days of
// the sample world, its three pages per bet type with tables and plots,
// the summaries it appends, and a window closed before it has read.
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/sjis.h"
#include "batch/batch_run.h"
#include "gui/main_window.h"
#include "gui/views/analysis_view.h"
#include "gui/views/card_grid_model.h"
#include "gui/views/card_grid_view.h"
#include "gui_test_support.h"
#include "support/analysis_fixture.h"
#include "support/sample_database.h"
#include "support/temp_home.h"
#include "views/analysis_run.h"
#include "views/analysis_tables.h"

namespace {

class GuiAnalysis : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    CopySampleDatabase(home_.path());
    form_ = std::make_unique<TMainForm>();  // creates the process-wide objects
    form_->resize(1200, 720);
    form_->show();
    QApplication::processEvents();
  }
  void TearDown() override { form_.reset(); }

  TAnalysis* Open() {
    form_->findChild<QAction*>(QStringLiteral("A1"))->trigger();
    return qobject_cast<TAnalysis*>(form_->Workspace()->activeSubWindow());
  }

  TTempHome home_;
  TGuiFrontEnd front_;
  std::unique_ptr<TMainForm> form_;
};

// The texts of a grid as the window shows them, against the core's table.
void ExpectGridShows(TAnalysis& view, int page, int type) {
  TAnalysisTable table(page);
  table.Show(view.Run().Bets(), type);
  TCardGridModel& model = view.ListBox(page)->Model();
  ASSERT_EQ(model.rowCount(), table.Rows());
  for (int row = 0; row < table.Rows(); ++row) {
    for (int column = 0; column < table.Columns(); ++column) {
      EXPECT_EQ(model.data(model.index(row, column), Qt::DisplayRole).toString(), Q(table.Text(row, column)));
    }
  }
}

TEST_F(GuiAnalysis, PagesOfABatchOverTheSampleWorld) {
  const std::vector<TKeyInfo> days = TBatchRun::MeetingDays();
  ASSERT_GE(days.size(), 4u);
  const int last = static_cast<int>(days.size()) - 2;  // the last settled day
  TRecordingRunView run;
  ASSERT_GT(TBatchRun(run, 1).RunDays(days, std::max(0, last - 9), last, TBatchOutputs{}).scored, 0);
  home_.WriteFile("ANA_B.CSV", "2024,06010101,1,0.500000\n2024,06010102,2,0.250000\n");

  TAnalysis* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->Done());  // it reads once the event loop runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->Done(); }, 120000));
  EXPECT_FALSE(view->Progress()->isVisible());
  EXPECT_FALSE(view->Problems()->isVisible());

  const TBetAnalysis& bets = view->Run().Bets();
  EXPECT_EQ(view->Summary()->text(), Q(AnalysisSummaryLine(bets, true)));
  EXPECT_GT(bets.Races(), 40);
  EXPECT_EQ(home_.ReadFile("ANA_1.TXT"), bets.SummaryBlock());
  EXPECT_EQ(home_.ReadFile("ANA_2.TXT"), view->Run().BaseTimes().SummaryBlock());
  // Every type of a settled day has bets; the win bets all have odds.
  for (int type = 0; type < kAnalysisTypes; ++type) EXPECT_GT(bets.Rank(type, 0).bets, 0) << type;
  EXPECT_EQ(bets.WithoutOdds(0).bets, 0);
  // The scoring beats a uniform guess on the sample world.
  EXPECT_LT(bets.WinLogLoss().loss, bets.WinLogLoss().uniform);

  const char* const names[] = {"rank", "probability", "expectation"};
  for (int page = 0; page < kAnalysisPages; ++page) {
    view->PageControl1()->setCurrentIndex(page);
    QApplication::processEvents();
    ExpectGridShows(*view, page, 0);
    ASSERT_NE(view->Chart(page)->chart(), nullptr);
    EXPECT_FALSE(view->Chart(page)->chart()->series().isEmpty());
    EXPECT_EQ(view->PageControl1()->tabText(page), Q(AnalysisPageName(page)));
    SaveScreenshot(*view, std::string("analysis-") + names[page]);
  }

  // Another bet type fills every page anew.
  view->BetType()->setCurrentIndex(3);
  QApplication::processEvents();
  for (int page = 0; page < kAnalysisPages; ++page) ExpectGridShows(*view, page, 3);
  EXPECT_EQ(view->Chart(0)->chart()->title(), Q(SJ("馬連 順位別")));
  SaveScreenshot(*view, "analysis-quinella-expectation");

  QPointer<TAnalysis> guard(view);
  QTest::keyClick(view->ListBox(2), Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST_F(GuiAnalysis, AWindowClosedBeforeItHasReadAppendsNothing) {
  home_.WriteFile("ANA.CSV", kSmallAnalysisCsv);
  TAnalysis* first = Open();
  ASSERT_NE(first, nullptr);
  SaveScreenshot(*first, "analysis-reading");
  first->close();
  QApplication::processEvents();  // its first slice was due
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(std::filesystem::exists(home_.path() + "ANA_1.TXT"));

  // Two windows read to the end append two blocks.
  for (int opening = 0; opening < 2; ++opening) {
    TAnalysis* view = Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->Done(); }, 10000));
    view->close();
  }
  const std::string block = home_.ReadFile("ANA_1.TXT");
  EXPECT_EQ(block.substr(0, block.size() / 2), block.substr(block.size() / 2));
  EXPECT_TRUE(block.ends_with("*\n"));
}

TEST_F(GuiAnalysis, WithoutAnyFileThePagesAreEmptyAndSaySo) {
  TAnalysis* view = Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->Done(); }, 10000));
  EXPECT_EQ(view->Summary()->text(), Q(AnalysisSummaryLine(TBetAnalysis(), false)));
  EXPECT_EQ(view->ListBox(0)->Model().rowCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(home_.path() + "ANA_1.TXT"));
  SaveScreenshot(*view, "analysis-without-file");
}

}  // namespace
