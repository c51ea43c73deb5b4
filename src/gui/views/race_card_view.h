// TRaceCardView: the race card window, where a race is read.
//
// One race at a time out of the races its opener handed over: the runners
// with their past form (出馬表), the ranked candidates of every bet type
// beside their odds and expected values, and once the race is run its
// results (成績表). The tool bar plays the race video (映, F5), fetches the
// race's latest news (オ, F9) and steps through the races (↑ ↓, Ctrl+PgUp
// and Ctrl+PgDn); a runner's past race opens another race card on that
// runner's races, a runner its horse window, its jockey or trainer their
// person window. A child window of the main window.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "database/race.h"
#include "views/race_card.h"

class QAction;
class QLabel;
class QMdiArea;
class QTabWidget;
class QToolBar;
class TCardGridModel;
class TCardGridView;
class THorseDataView;
class TJVLink;

class TRaceCardView : public QMdiSubWindow {
  Q_OBJECT

 public:
  // A window in the workspace, at its top left, on `races` at `index`.
  // `opener`: the window that asked for it (kept as a guarded pointer);
  // `captionFormat` and `highlights` as TRaceCard takes them.
  TRaceCardView(QMdiArea* workspace, QWidget* opener, std::vector<TRace> races, int index,
                std::string captionFormat = {}, std::vector<int> highlights = {});
  ~TRaceCardView() override;

  const TRaceCard& Card() const { return card_; }
  QWidget* Opener() const { return opener_; }
  bool Busy() const { return busy_; }

  QLabel* Header() const { return header_; }
  QToolBar* ToolBar1() const { return toolBar1_; }
  QAction* ActionRV() const { return actionRV_; }
  QAction* ActionJVDATA() const { return actionJVDATA_; }
  QAction* ActionPrior() const { return actionPrior_; }
  QAction* ActionNext() const { return actionNext_; }
  QTabWidget* PageControl1() const { return pageControl1_; }
  QLabel* Footer1() const { return footer1_; }
  QLabel* Footer2() const { return footer2_; }
  // The grid of a grid id, its panel (the grid with its odds line for a
  // bet type, the grid itself otherwise) and the odds line of a bet type.
  TCardGridView* Grid(TCardGridId id) const;
  QWidget* Panel(TCardGridId id) const;
  QLabel* OddsLine(TCardGridId id) const;

  // The JV-Link the race video goes through; null: a local JV-Link of the
  // window's own (JVLink1). The caller keeps ownership.
  void SetJVLink(TJVLink* jvlink) { jvlink_ = jvlink; }

  // The tool bar's commands.
  void ActionRVExecute();
  void ActionJVDATAExecute();
  void ActionPriorExecute();
  void ActionNextExecute();

 public slots:
  // A horse window selected a runner: the row of its registration number
  // (above 0) or else of its horse number, in every runner grid.
  void SelectRunner(int horseID, int horseNo);

 signals:
  // The window moved to another race (message 1026 to the opener).
  void raceSelected(int dateNumber, int raceCode);
  // The window fetched new data (message 1027 to the opener).
  void raceDataUpdated();
  // A past-race card was opened from this window.
  void pastRaceCardOpened(TRaceCardView* view);
  // A horse window was opened from this window's runner grids.
  void horseDataOpened(THorseDataView* view);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildHeader(QWidget* content);
  void BuildPages(QWidget* content);
  TCardGridView* AddGrid(TCardGridId id, const QString& name, QWidget* parent);
  QWidget* AddBetPanel(TCardGridId id, const QString& panelName, const QString& gridName, const QString& oddsName,
                       QWidget* page);
  void PairGrids(TCardGridView* left, TCardGridView* right);
  void ConnectKeys();
  // Fills every grid with the current race and arranges the pages.
  void ShowRace();
  void ArrangePages();
  void SizeToRows();
  void Move(int step);
  void OpenFromCard(int row, int column);
  void OpenFromResult(int row, int column);
  void OpenPastRace(int row, int column);
  void OpenHorseData(int mode, int row);
  void StepPage(int step);
  void FocusPage();
  TJVLink& JVLink1();

  QMdiArea* workspace_;
  QPointer<QWidget> opener_;
  TRaceCard card_;
  bool busy_ = false;
  bool sized_ = false;  // sized to its rows once shown
  TJVLink* jvlink_ = nullptr;
  std::unique_ptr<TJVLink> ownJVLink_;

  QLabel* header_ = nullptr;
  QToolBar* toolBar1_ = nullptr;
  QAction* actionRV_ = nullptr;
  QAction* actionJVDATA_ = nullptr;
  QAction* actionPrior_ = nullptr;
  QAction* actionNext_ = nullptr;
  QTabWidget* pageControl1_ = nullptr;
  std::array<QWidget*, 5> pages_{};
  QLabel* footer1_ = nullptr;
  QLabel* footer2_ = nullptr;
  std::array<TCardGridModel*, kCardGridCount> models_{};
  std::array<TCardGridView*, kCardGridCount> grids_{};
  std::array<QWidget*, kCardGridCount> panels_{};
  std::array<QLabel*, kCardGridCount> oddsLines_{};
};
