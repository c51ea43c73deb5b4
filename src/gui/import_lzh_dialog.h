// TImportLZH: the window of the KOL predicted-odds import, "データ解凍・登録".
// Once on the screen it asks for the archives (several may be chosen; the
// dialog starts in the folder of "InPut"/"Download"), imports them in the
// order chosen while its label `FileName` names the archive at work, and
// closes. Choosing nothing closes it at once.
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "gui/run_dialog.h"
#include "import/kol_import.h"

class TImportLZH : public TRunDialog {
  Q_OBJECT

 public:
  // Asks for the archives; an empty list when the user chose none.
  using TArchivePicker = std::function<QStringList(QWidget* owner, const QString& startFolder)>;

  explicit TImportLZH(QWidget* parent);
  ~TImportLZH() override;

  // For tests: how the archives are chosen.
  void SetArchivePicker(TArchivePicker picker) { picker_ = std::move(picker); }
  const std::vector<TKolArchiveOutcome>& Outcomes() const { return outcomes_; }

 protected:
  void Run() override;

 private:
  TArchivePicker picker_;
  std::vector<TKolArchiveOutcome> outcomes_;
};

extern TImportLZH* _ImportLZH;
