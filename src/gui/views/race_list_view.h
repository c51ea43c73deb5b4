// TRaceListView: the race list window, the way to the races.
//
// A tree of years and keys on the left (meetings, race days, months or
// racecourses, by the list kind) and, once a key is shown, the grid of its
// races with a check mark each. Enter or a double-click on a race asks for
// a race card on the races shown; the two buttons run the batch prediction
// on the checked races and fetch their latest news. A child window of the
// main window; several may be open at once.
#pragma once

#include <QMdiSubWindow>
#include <functional>
#include <vector>

#include "database/race.h"
#include "views/race_list.h"

class QMdiArea;
class QPushButton;
class QToolBar;
class QTreeWidget;
class TRaceListGrid;
class TRaceListModel;

class TRaceListView : public QMdiSubWindow {
  Q_OBJECT

 public:
  // A window of the list kind (tens digit: the source, units digit: the
  // level of the keys) and region (1 JRA races, 2 local and overseas
  // races) in the workspace, at its top left, with the first key selected.
  TRaceListView(QMdiArea* workspace, int kind, int region);
  ~TRaceListView() override;

  const TRaceList& List() const { return list_; }
  QToolBar* ToolBar1() const { return toolBar1_; }
  QPushButton* Button1() const { return button1_; }
  QPushButton* Button2() const { return button2_; }
  QTreeWidget* TreeView1() const { return treeView1_; }
  QWidget* Panel1() const { return panel1_; }
  TRaceListGrid* RaceList() const { return raceList_; }
  TRaceListModel* Model() const { return model_; }

  // Shows the races of the key selected in the tree; a year node shows
  // nothing.
  void ShowRaces();
  // "バッチモード(&B)": the batch prediction on the checked races of data
  // kind 2 to 7.
  void Button1Click();
  // "情報取得(&I)": the latest news of the checked races of data kind 2 to
  // 6, then the races read again.
  void Button2Click();
  // A click on the header of the race list's column `column` (0-based).
  void HeaderClick(int column);

 public slots:
  // A race card moved to another race: selects it here, or the first row
  // when it is not listed.
  void SelectRace(int dateNumber, int raceCode);
  // A race card fetched new data: reads the races again, keeping the
  // selected race and the check marks.
  void RaceDataUpdated();

 signals:
  // Enter or a double-click on a race: a race card on `races` at `index`.
  void raceCardRequested(const std::vector<TRace>& races, int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTree();
  // The list has read or ordered its races: the grid shows them, with the
  // list's selection, the window sized to them.
  void Arrange(const std::function<void()>& change);
  void GrowToRows();
  void FitToGrid();
  bool Normal() const;
  void ActivateLayouts();
  QMdiArea* Workspace() const { return workspace_; }

  QMdiArea* workspace_;
  TRaceList list_;
  QToolBar* toolBar1_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QTreeWidget* treeView1_ = nullptr;
  QWidget* panel1_ = nullptr;
  TRaceListModel* model_ = nullptr;
  TRaceListGrid* raceList_ = nullptr;
};

// The race list window opened last, null when none is open.
extern TRaceListView* _RaceListView;
