// TPersonDataView: the person window, a jockey's, trainer's, breeder's or
// owner's career summary in five lines. A child window of the main window
// with its own copy of the master record; Esc closes it.
#pragma once

#include <QMdiSubWindow>
#include <array>

#include "database/person_master_data.h"

class QLabel;
class QMdiArea;

class TPersonDataView : public QMdiSubWindow {
  Q_OBJECT

 public:
  // A window in the workspace, at its top left, on a found master record.
  TPersonDataView(QMdiArea* workspace, TPersonMasterData person);

  const TPersonMasterData& Person() const { return person_; }
  // StaticText1 ... StaticText5 as i = 0 ... 4.
  QLabel* StaticText(int i) const { return texts_[static_cast<std::size_t>(i)]; }

 private:
  TPersonMasterData person_;
  std::array<QLabel*, 5> texts_{};
};

// The person window of a master kind and code, shown; null (and nothing
// shown) when the master record is not found.
TPersonDataView* OpenPersonDataView(QMdiArea* workspace, int kind, int code);
