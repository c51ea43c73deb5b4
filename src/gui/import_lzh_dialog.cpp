/*
 * Runs the KOL import window. The constructor registers the global pointer and installs a
 * file-dialog picker. Run asks for archives, turns each path into a Shift-JIS name, hands the list
 * to TKolImport, and keeps its outcomes for Outcomes().
 */
#include "gui/import_lzh_dialog.h"

#include <QFileDialog>
#include <QLabel>

#include "app/file_system.h"
#include "app/front_end.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "gui/qt_text.h"

// Points to the live dialog; the destructor clears it only if it still points to that instance.
TImportLZH* _ImportLZH = nullptr;

TImportLZH::TImportLZH(QWidget* parent) : TRunDialog(parent, 0) {
  _ImportLZH = this;
  setObjectName(QStringLiteral("ImportLZH"));
  setWindowTitle(QString::fromUtf8("データ解凍・登録"));
  StatusText()->setObjectName(QStringLiteral("FileName"));
  // This picker is the default; SetArchivePicker can replace it before Run.
  picker_ = [](QWidget* owner, const QString& startFolder) {
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(QStringLiteral(".lzh (*.lzh *.LZH)"));
    if (!startFolder.isEmpty()) dialog.setDirectory(startFolder);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
  };
}

TImportLZH::~TImportLZH() {
  if (_ImportLZH == this) _ImportLZH = nullptr;
}

void TImportLZH::Run() {
  // The start folder comes from the settings; an empty value leaves the dialog in its own default
  // folder.
  const QStringList chosen = picker_(this, ToQString(ReadString(ini::kInPut, ini::kDownload, "")));
  if (chosen.isEmpty()) return;
  std::vector<std::string> archives;
  for (const QString& path : chosen) {
    // emplace_back appends an empty string that ToSjisPath fills in. One name that Shift-JIS
    // cannot write stops the whole import before any archive runs.
    if (!ToSjisPath(path, archives.emplace_back())) {
      FrontEnd().ShowError(UnwritableNameText(path.toStdString()));
      return;
    }
  }
  TKolImport run(*this);
  outcomes_ = run.Run(archives);
}
