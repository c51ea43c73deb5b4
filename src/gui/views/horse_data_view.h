// THorseDataView: the horse window. One horse of a list (the runners of a
// race card, or its finishers): its pedigree, people, earnings and every
// run. The tool bar steps through the list (↑ ↓, Ctrl+PgUp and Ctrl+PgDn)
// and tells the opener which runner is shown; Enter on a run opens its race
// card, on its jockey or trainer their person window; the pedigree buttons
// open a horse window on that ancestor, the person buttons the trainer's,
// breeder's or owner's window; F5 reads the horse again. A child window of
// the main window.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <array>
#include <vector>

#include "views/horse_data.h"

class QAction;
class QLabel;
class QMdiArea;
class QPushButton;
class QToolBar;
class TCardGridModel;
class TCardGridView;
class TRaceCardView;

class THorseDataView : public QMdiSubWindow {
  Q_OBJECT

 public:
  // A window in the workspace, at its top left, on `horses` at `index`,
  // opened from `opening` in `mode` (kSingleHorse, kCardOrder,
  // kResultOrder). `opener`: the window that asked for it (kept as a
  // guarded pointer).
  THorseDataView(QMdiArea* workspace, QWidget* opener, TRace opening, int mode, int index,
                 std::vector<THorse> horses);
  ~THorseDataView() override;

  const THorseData& Data() const { return data_; }
  QWidget* Opener() const { return opener_; }
  bool Busy() const { return busy_; }

  QToolBar* ToolBar1() const { return toolBar1_; }
  QAction* ActionPrior() const { return actionPrior_; }
  QAction* ActionNext() const { return actionNext_; }
  TCardGridView* RaceList() const { return raceList_; }
  // 父 母 母父 母母 as 0-3, with the texts M, F, FM, FF beside them.
  QPushButton* PedigreeButton(int i) const { return pedigreeButtons_[static_cast<std::size_t>(i)]; }
  QLabel* PedigreeText(int i) const { return pedigreeTexts_[static_cast<std::size_t>(i)]; }
  // 調教師 生産者 馬主 as 0-2, with TrainerName, BreederName, OwnerName.
  QPushButton* PersonButton(int i) const { return personButtons_[static_cast<std::size_t>(i)]; }
  QLabel* PersonText(int i) const { return personTexts_[static_cast<std::size_t>(i)]; }
  // Area, Keiro, BirthDate, HonSyokin, FukaSyokin, SyutokuSyokin as 0-5.
  QLabel* StaticText(int i) const { return staticTexts_[static_cast<std::size_t>(i)]; }

  void ActionPriorExecute();
  void ActionNextExecute();
  // F5: the horse read again from the database.
  void Reload();

 public slots:
  // A race card opened on this horse's runs moved to a race: its row.
  void SelectRace(int dateNumber, int raceCode);

 signals:
  // The window moved to another horse (message 1026 to the opener).
  void runnerSelected(int horseID, int horseNo);
  // A window was opened from this one.
  void raceCardOpened(TRaceCardView* view);
  void horseDataOpened(THorseDataView* view);

 private:
  void BuildPanel(QWidget* content);
  void ShowHorse();
  void SizeToRows();
  void Move(int step);
  void OpenRun(int row, int column);
  void OpenAncestor(int i);
  void OpenPerson(int i);

  QMdiArea* workspace_;
  QPointer<QWidget> opener_;
  THorseData data_;
  bool busy_ = false;

  QToolBar* toolBar1_ = nullptr;
  QAction* actionPrior_ = nullptr;
  QAction* actionNext_ = nullptr;
  std::array<QPushButton*, 4> pedigreeButtons_{};
  std::array<QLabel*, 4> pedigreeTexts_{};
  std::array<QPushButton*, 3> personButtons_{};
  std::array<QLabel*, 3> personTexts_{};
  std::array<QLabel*, 6> staticTexts_{};
  TCardGridModel* model_ = nullptr;
  TCardGridView* raceList_ = nullptr;
};

// A horse window on the runners of a race card in the order of one of its
// grids (`shown`: the card's runners, kCardOrder, or its finishers,
// kResultOrder) at row `index`; each runner with all its runs. Shown.
THorseDataView* OpenRunnersDataView(QMdiArea* workspace, QWidget* opener, const TRace& race, int mode,
                                    const std::vector<THorse>& shown, int index);
