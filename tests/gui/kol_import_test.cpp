// The KOL predicted-odds import from the database menu: the file dialog,
// the window naming the archive at work, and the archives moved into DONE.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/sjis.h"
#include "gui/import_lzh_dialog.h"
#include "gui/main_window.h"
#include "gui_test_support.h"
#include "sample/lzh_writer.h"
#include "support/sample_database.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Fixture: each test gets a temporary home, a recording front end and a shown main window. Events
// are processed once after show(), so work queued while showing has run before the test body
// starts.
class GuiKolImport : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    form_ = std::make_unique<TMainForm>();
    form_->show();
    QApplication::processEvents();
  }
  // Drops the window before the fixture's members are destroyed, so it never outlives the
  // temporary home it writes into.
  void TearDown() override { form_.reset(); }

  // Plain concatenation, so path() is expected to end in a separator: a home of "/tmp/h/" gives
  // "/tmp/h/down/".
  std::string Down() const { return home_.path() + "down/"; }

  TTempHome home_;
  TGuiFrontEnd front_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(GuiKolImport, ArchivesChosenInTheFileDialogAreImportedAndMovedIntoDone) {
  CopySampleKolArchives(Down());
  std::vector<std::string> archives;
  // Bare file names are kept because the dialog selection and the DONE checks below both work on
  // names relative to the download folder.
  for (const auto& entry : fs::directory_iterator(Down())) archives.push_back(entry.path().filename().string());
  ASSERT_EQ(archives.size(), 1u);
  // A second archive of the same records, chosen after the sample's.
  fs::copy_file(Down() + archives[0], Down() + "later.lzh");
  archives.push_back("later.lzh");
  // The import's file dialog opens in this folder, which the folder check at the end confirms.
  WriteString(ini::kInPut, ini::kDownload, Down());

  // The file dialog of the window: its folder, then both archives chosen.
  QString caption, folder;
  // The dialog is modal, so trigger() blocks inside its event loop. A parentless timer polling
  // every 10 ms runs inside that loop, finds the dialog and drives it, then stops and deletes
  // itself.
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // The timer can fire before the dialog exists or is shown; it then just waits for the next
    // tick.
    if (dialog == nullptr || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    caption = dialog->parentWidget()->windowTitle();
    folder = dialog->directory().absolutePath() + "/";
    SaveScreenshot(*dialog, "kol-import-file-dialog");
    // Quoted, space-separated names select several files at once. Their order sets the order of
    // import, which the first and last label texts check.
    dialog->selectFile(QString::fromStdString("\"" + archives[0] + "\" \"" + archives[1] + "\""));
    // Queued so that accept runs after this timeout handler has returned, not inside it.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  poll->start();
  std::vector<QString> shown;
  // Called while the import runs. It records the archive label each time the import window exists,
  // and returns false while there is no import window yet.
  front_.onPending = [&] {
    if (_ImportLZH == nullptr) return false;
    shown.push_back(_ImportLZH->findChild<QLabel*>(QStringLiteral("FileName"))->text());
    if (shown.size() == 1) SaveScreenshot(*_ImportLZH, "kol-import-running");
    return true;
  };
  // Returns only after the dialog and the whole import have finished, so the checks below read the
  // final state.
  form_->findChild<QAction*>(QStringLiteral("KOL"))->trigger();

  EXPECT_EQ(caption, QString::fromUtf8("データ解凍・登録"));
  EXPECT_EQ(folder.toStdString(), Down());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), QString::fromStdString(archives[0] + " の処理中"));
  EXPECT_EQ(shown.back(), QString::fromStdString(archives[1] + " の処理中"));
  EXPECT_TRUE(front_.messages.empty());
  EXPECT_EQ(ModalWindow(), nullptr);
  EXPECT_EQ(_ImportLZH, nullptr);
  for (const std::string& archive : archives) {
    EXPECT_TRUE(fs::exists(Down() + "DONE/" + archive)) << archive;
    EXPECT_FALSE(fs::exists(Down() + archive)) << archive;
  }
  EXPECT_FALSE(fs::is_empty(home_.path() + "DATA/KOL"));
}

TEST_F(GuiKolImport, ChoosingNothingClosesTheWindow) {
  const std::string archive = Down() + "KOL.lzh";
  fs::create_directories(Down());
  // An archive that must stay where it is, since nothing is chosen.
  std::ofstream(archive, std::ios::binary) << sample::LzhArchive({{"kol_ods.kd2", std::string(1504, ' ')}});
  TImportLZH dialog(form_.get());
  QString start;
  dialog.SetArchivePicker([&](QWidget*, const QString& folder) {
    start = folder;
    return QStringList();
  });
  // A folder that does not exist still reaches the picker unchanged as its start folder.
  WriteString(ini::kInPut, ini::kDownload, "/nowhere/");
  dialog.exec();
  EXPECT_EQ(start, QStringLiteral("/nowhere/"));
  EXPECT_TRUE(dialog.Outcomes().empty());
  EXPECT_TRUE(fs::exists(archive));
  EXPECT_FALSE(fs::exists(home_.path() + "DATA/KOL"));
  EXPECT_TRUE(front_.messages.empty());
}

}  // namespace
