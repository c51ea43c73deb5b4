// TAnalysis: the analysis window, where an analyst sees whether the
// predictions can be trusted.
//
// On opening it reads ANA.CSV (the batch run's ranked bets with their
// probabilities and payouts) and ANA_B.CSV (the maintenance run's
// diagnostics) from the program folder a slice at a time, with a progress
// bar, and then appends their summaries to ANA_1.TXT and ANA_2.TXT; closed
// before that, it appends nothing. Above the pages a summary line; a bet
// type selector; three pages with a table and a plot each: 順位別 (return
// and hit rate by rank), 確率別 (hit rate against predicted probability,
// with the diagonal), 期待値別 (return against expected value, with the
// diagonal). A child window of the main window; Esc closes it.
#pragma once

#include <QMdiSubWindow>
#include <array>
#include <memory>

#include "analysis/bet_analysis.h"

class QChartView;
class QComboBox;
class QLabel;
class QMdiArea;
class QProgressBar;
class QTabWidget;
class TAnalysisRun;
class TAnalysisTable;
class TCardGridModel;
class TCardGridView;

class TAnalysis : public QMdiSubWindow {
  Q_OBJECT

 public:
  // A window in the workspace, at its top left; it starts reading once the
  // event loop runs. `odds` gives the expected values (by default the
  // process-wide odds list).
  explicit TAnalysis(QMdiArea* workspace);
  TAnalysis(QMdiArea* workspace, TBetAnalysis::TOddsLookup odds);
  ~TAnalysis() override;

  // Both files read and the summaries appended.
  bool Done() const { return finished_; }
  const TAnalysisRun& Run() const { return *run_; }

  QLabel* Summary() const { return summary_; }
  QLabel* Problems() const { return problems_; }
  QProgressBar* Progress() const { return progress_; }
  QComboBox* BetType() const { return betType_; }
  QTabWidget* PageControl1() const { return pageControl1_; }
  // The table (ListBox1 … ListBox3) and the plot (Chart1 … Chart3) of a
  // page 0-2.
  TCardGridView* ListBox(int page) const { return grids_[static_cast<std::size_t>(page)]; }
  QChartView* Chart(int page) const { return charts_[static_cast<std::size_t>(page)]; }

  // Shows the pages of a bet type 0-7.
  void ShowType(int type);

 signals:
  // The files were read and the summaries appended.
  void finished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ReadStep();
  void Finish();
  void FitTable(int page);
  void SizeToContents();

  QMdiArea* workspace_;
  std::unique_ptr<TAnalysisRun> run_;
  std::array<std::unique_ptr<TAnalysisTable>, 3> tables_;
  std::array<TCardGridModel*, 3> models_{};
  std::array<TCardGridView*, 3> grids_{};
  std::array<QChartView*, 3> charts_{};
  QLabel* summary_ = nullptr;
  QLabel* problems_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QComboBox* betType_ = nullptr;
  QTabWidget* pageControl1_ = nullptr;
  bool finished_ = false;
  bool closed_ = false;  // closed before it has read: reads no further
};
