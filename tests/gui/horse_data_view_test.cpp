// The horse and person windows: a runner of a settled race card in its
// horse window (caption, particulars, the runs with the race's own row
// selected), stepping round the finishers with the card following, a run's
// race card and back, the person buttons and the runs' person columns, a
// pedigree horse, F5, a horse without runs; the person window's lines and
// size.
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/format_text.h"
#include "app/number_text.h"
#include "app/sjis.h"
#include "database/horse_reader.h"
#include "gui/main_window.h"
#include "gui/views/card_grid_model.h"
#include "gui/views/card_grid_view.h"
#include "gui/views/horse_data_view.h"
#include "gui/views/person_data_view.h"
#include "gui/views/race_card_view.h"
#include "gui/views/race_list_grid.h"
#include "gui/views/race_list_view.h"
#include "gui_test_support.h"
#include "support/sample_database.h"
#include "support/temp_home.h"
#include "views/person_data.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Cell(THorseDataView& view, int row, int column) {
  TCardGridModel& model = view.RaceList()->Model();
  return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

QColor TextColour(THorseDataView& view, int row, int column) {
  TCardGridModel& model = view.RaceList()->Model();
  return model.data(model.index(row, column), Qt::ForegroundRole).value<QBrush>().color();
}

class GuiHorseData : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    CopySampleDatabase(home_.path());
    form_ = std::make_unique<TMainForm>();
    form_->resize(1100, 720);
    form_->show();
    QApplication::processEvents();
  }
  void TearDown() override { form_.reset(); }

  QMdiArea* Workspace() const { return form_->Workspace(); }

  // The race card of the first race of the newest day that is settled (or
  // not).
  TRaceCardView* OpenSettledCard(bool settled = true) {
    TRaceListView* list = ShowNewestRaceDay(*form_, settled);
    list->RaceList()->SelectRow(0);
    QTest::keyClick(list->RaceList(), Qt::Key_Return);
    QApplication::processEvents();
    return qobject_cast<TRaceCardView*>(Workspace()->activeSubWindow());
  }

  template <class T>
  T* Active() {
    QApplication::processEvents();
    return qobject_cast<T*>(Workspace()->activeSubWindow());
  }

  TTempHome home_;
  TGuiFrontEnd front_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(GuiHorseData, AFinisherFromTheResultsAndRoundTheList) {
  TRaceCardView* card = OpenSettledCard();
  ASSERT_NE(card, nullptr);
  TCardGridView* results = card->Grid(TCardGridId::Result);
  const int last = results->Model().rowCount() - 1;
  ASSERT_GE(last, 1);
  results->setFocus();
  results->SelectCell(last, result_column::kName);
  QTest::keyClick(results, Qt::Key_Return);
  auto* view = Active<THorseDataView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Opener(), card);
  EXPECT_EQ(view->Data().Mode(), kResultOrder);
  EXPECT_EQ(view->Data().Index(), last);
  EXPECT_EQ(view->Data().Horse().HorseID(), card->Card().RunnerAt(TCardGridId::Result, last)->HorseID());

  // Caption, particulars and the runs as the core makes them; the race of
  // the card is among the runs, selected, its date in red.
  EXPECT_EQ(view->windowTitle(), Q(view->Data().Caption()));
  const THorseParticulars p = view->Data().Particulars();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(view->PedigreeText(i)->text(), Q(p.pedigree[static_cast<std::size_t>(i)]));
  EXPECT_EQ(view->PersonText(0)->text(), Q(p.trainer));
  EXPECT_EQ(view->StaticText(3)->text(), Q(p.prizes[0]));
  EXPECT_TRUE(view->StaticText(3)->text().startsWith(Text("平地：")));
  EXPECT_EQ(view->PedigreeButton(0)->text(), Text("父(&1)"));
  const int row = view->Data().RunRow(card->Card().Race().DateNumber(), card->Card().Race().RaceCode());
  ASSERT_GE(row, 0);
  EXPECT_EQ(view->RaceList()->currentIndex().row(), row);
  EXPECT_EQ(view->RaceList()->currentIndex().column(), 0);
  EXPECT_EQ(view->RaceList()->Model().columnCount(), 19);
  EXPECT_EQ(view->RaceList()->Model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), Text("競走名  "));
  EXPECT_EQ(TextColour(*view, row, run_column::kDate), QColor(255, 0, 0));
  EXPECT_EQ(Cell(*view, row, run_column::kPlace), Q(view->Data().Grid().Text(row, run_column::kPlace)));
  EXPECT_LE(view->geometry().bottom(), Workspace()->viewport()->height());
  SaveScreenshot(*view, "horse-data");

  // Next on the last finisher shows the winner, and the card follows.
  std::vector<std::pair<int, int>> told;
  QObject::connect(view, &THorseDataView::runnerSelected, [&](int id, int no) { told.emplace_back(id, no); });
  view->ActionNext()->trigger();
  EXPECT_EQ(view->Data().Index(), 0);
  EXPECT_TRUE(view->windowTitle().startsWith(Text("１着 ")));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, view->Data().Horse().HorseID());
  EXPECT_EQ(results->currentIndex().row(), 0);
  QTest::keyClick(view->RaceList(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(view->Data().Index(), last);
  EXPECT_EQ(results->currentIndex().row(), last);

  // F5 reads the horse again and shows the same.
  const QString title = view->windowTitle();
  QTest::keyClick(view->RaceList(), Qt::Key_F5);
  EXPECT_EQ(view->windowTitle(), title);
  EXPECT_EQ(view->RaceList()->currentIndex().row(), row);

  // Enter on a run: a race card on the horse's runs at that run; moving
  // there selects the run in the horse window.
  view->RaceList()->setFocus();
  view->RaceList()->SelectCell(row, run_column::kName);
  QTest::keyClick(view->RaceList(), Qt::Key_Return);
  auto* runs = Active<TRaceCardView>();
  ASSERT_NE(runs, nullptr);
  ASSERT_NE(runs, card);
  EXPECT_EQ(runs->Card().CaptionFormat(), SJ("%2d走前"));
  EXPECT_EQ(runs->Card().Races().size(), view->Data().Horse().PastRuns().size());
  EXPECT_EQ(runs->Card().Index(), row);
  EXPECT_EQ(runs->Card().Highlights().front(), view->Data().Horse().HorseID());
  if (runs->Card().Races().size() >= 2) {
    runs->ActionNext()->trigger();
    EXPECT_EQ(view->RaceList()->currentIndex().row(), runs->Card().Index());
  }

  // The person columns of a run and the person buttons.
  view->RaceList()->setFocus();
  view->RaceList()->SelectCell(row, run_column::kJockey);
  QTest::keyClick(view->RaceList(), Qt::Key_Return);
  auto* jockey = Active<TPersonDataView>();
  ASSERT_NE(jockey, nullptr);
  EXPECT_EQ(jockey->windowTitle(), Text("騎手"));
  view->PersonButton(0)->click();
  auto* trainer = Active<TPersonDataView>();
  ASSERT_NE(trainer, nullptr);
  EXPECT_EQ(trainer->windowTitle(), Text("調教師"));
  EXPECT_EQ(trainer->Person().Code, view->Data().Horse().TrainerCode());
  const auto lines = PersonDataLines(trainer->Person());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(trainer->StaticText(i)->text(), Q(lines[static_cast<std::size_t>(i)]));
  EXPECT_EQ(trainer->widget()->width(), trainer->StaticText(1)->sizeHint().width() + 16);
  EXPECT_EQ(trainer->widget()->height(), 112);
  SaveScreenshot(*trainer, "person-data-trainer");
  view->PersonButton(2)->click();
  if (auto* owner = Active<TPersonDataView>(); owner != nullptr && owner->Person().Kind == 4) {
    EXPECT_EQ(owner->windowTitle(), Text("馬主"));
    EXPECT_EQ(owner->StaticText(4)->text(), QString());
    EXPECT_EQ(owner->widget()->height(), 96);
    SaveScreenshot(*owner, "person-data-owner");
    QPointer<TPersonDataView> guard(owner);
    QTest::keyClick(owner->StaticText(0), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
  }

  // A pedigree horse that raced opens in a window of its own; one without
  // a registration number does nothing.
  const int before = static_cast<int>(Workspace()->subWindowList().size());
  for (int i = 0; i < 4; ++i) {
    const int id = AncestorHorseID(view->Data().Horse(), kPedigreeButtons[static_cast<std::size_t>(i)]);
    view->PedigreeButton(i)->click();
    QApplication::processEvents();
    if (id <= 0) {
      EXPECT_EQ(static_cast<int>(Workspace()->subWindowList().size()), before) << i;
      continue;
    }
    auto* ancestor = Active<THorseDataView>();
    ASSERT_NE(ancestor, nullptr);
    EXPECT_EQ(ancestor->Data().Mode(), kSingleHorse);
    EXPECT_EQ(ancestor->Data().Horse().HorseID(), id);
    SaveScreenshot(*ancestor, "horse-data-pedigree");
    break;
  }
  EXPECT_TRUE(front_.messages.empty());
}

TEST_F(GuiHorseData, ARunnerOfACardInTheCardsOrderOutlivesTheCard) {
  TRaceCardView* card = OpenSettledCard(false);
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(card->Card().HasResults());
  TCardGridView* runners = card->Grid(TCardGridId::HorseList);
  ASSERT_GE(runners->Model().rowCount(), 2);
  runners->setFocus();
  runners->SelectCell(1, card_column::kTrainer);
  QTest::keyClick(runners, Qt::Key_Return);
  auto* trainer = Active<TPersonDataView>();
  ASSERT_NE(trainer, nullptr);
  EXPECT_EQ(trainer->windowTitle(), Text("調教師"));
  EXPECT_EQ(trainer->Person().Code, card->Card().RunnerAt(TCardGridId::HorseList, 1)->TrainerCode());

  runners->setFocus();
  runners->SelectCell(1, card_column::kName);
  QTest::keyClick(runners, Qt::Key_Return);
  auto* view = Active<THorseDataView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Data().Mode(), kCardOrder);
  EXPECT_EQ(view->Data().Index(), 1);
  const THorse& horse = view->Data().Horse();
  EXPECT_EQ(horse.HorseNo(), card->Card().RunnerAt(TCardGridId::HorseList, 1)->HorseNo());
  // The caption starts with the horse number, or says the card is not final.
  const QString prefix = card->Card().Race().DataKind() <= 1
                             ? Text("仮想 ")
                             : Q(Format("%2s", TwoColumnNumber(horse.HorseNo()).c_str())) + Text("番 ");
  EXPECT_TRUE(view->windowTitle().startsWith(prefix)) << view->windowTitle().toStdString();
  // The race is not run: the newest run is selected.
  EXPECT_EQ(view->RaceList()->currentIndex().row(), 0);
  SaveScreenshot(*view, "horse-data-card-order");

  // The card closes; the horse window goes on stepping through its list.
  card->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view->Opener(), nullptr);
  view->ActionPrior()->trigger();
  EXPECT_EQ(view->Data().Index(), 0);
  QPointer<THorseDataView> guard(view);
  QTest::keyClick(view->RaceList(), Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST_F(GuiHorseData, AHorseWithoutRunsShowsOneEmptyRow) {
  std::vector<THorse> horses;
  horses.push_back(THorse::FromHorseID(2001100001));
  auto* view = new THorseDataView(Workspace(), nullptr, TRace(), kSingleHorse, 0, std::move(horses));
  view->show();
  QApplication::processEvents();
  EXPECT_EQ(view->RaceList()->Model().rowCount(), 1);
  for (int c = 0; c < 19; ++c) EXPECT_EQ(Cell(*view, 0, c), QString()) << c;
  // Alone in its list, it does not move; the empty row opens nothing.
  view->ActionNext()->trigger();
  EXPECT_EQ(view->Data().Index(), 0);
  view->RaceList()->setFocus();
  QTest::keyClick(view->RaceList(), Qt::Key_Return);
  EXPECT_EQ(Active<THorseDataView>(), view);
  SaveScreenshot(*view, "horse-data-no-runs");
}

}  // namespace
