/*
 * Edits the JV-Link settings: the feed folder, the save folder and the service key. The
 * constructor reads the current values and builds one row for each. PickFolder fills a folder
 * field from the folder picker. accept checks the folders, writes all three values and records
 * result_; on any problem the dialog stays open. showEvent centres the dialog over the main window
 * the first time it appears.
 */
#include "gui/jvlink_settings_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/file_problem.h"
#include "app/file_system.h"
#include "app/front_end.h"
#include "gui/qt_text.h"
#include "gui/window_placement.h"
#include "import/jvlink.h"
#include "import/jvlink_settings.h"

namespace {
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TJVLinkSettingsDialog::TJVLinkSettingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("JVLinkSettings"));
  setWindowTitle(Text("JV-Link設定"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // This is the default picker; folderPicker_ can be replaced. It passes an empty start folder.
  folderPicker_ = [](QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(owner, title, QString());
  };
  const TJVLinkSettings settings = ReadJVLinkSettings();
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Builds one row: a label, an edit holding the current value, and a browse button whose picker
  // is titled with the label. It returns the edit.
  auto addFolder = [&](int row, const char* label, const char* name, const std::string& value) {
    auto* edit = new QLineEdit(ToQString(value), this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(320);
    auto* button = new QPushButton(Text("参照..."), this);
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
    // Browse buttons are not auto-default, so Enter in a field reaches OK rather than a browse
    // button.
    button->setAutoDefault(false);
    const QString title = Text(label);
    connect(button, &QPushButton::clicked, this, [this, edit, title] { PickFolder(edit, title); });
    grid->addWidget(new QLabel(title, this), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(button, row, 2);
    return edit;
  };
  feed_ = addFolder(0, "データフォルダ", "FeedPath", settings.feedPath);
  save_ = addFolder(1, "保存フォルダ", "SavePath", settings.savePath);
  key_ = new QLineEdit(ToQString(settings.serviceKey), this);
  key_->setObjectName(QStringLiteral("ServiceKey"));
  grid->addWidget(new QLabel(Text("サービスキー"), this), 2, 0);
  grid->addWidget(key_, 2, 1);
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(Text("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TJVLinkSettingsDialog::PickFolder(QLineEdit* edit, const QString& title) {
  QString folder = folderPicker_(this, title);
  if (folder.isEmpty()) return;
  // A trailing slash is always added, so "/data/feed" becomes "/data/feed/".
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  edit->setText(folder);
}

void TJVLinkSettingsDialog::accept() {
  // One line each: a line break would make a second key of the file.
  auto oneLine = [](const QLineEdit* edit) {
    // Values are trimmed, and carriage returns and line feeds are dropped anywhere in the text.
    QString text = edit->text().trimmed();
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return ToSjis(text);
  };
  // Folders are kept only when Shift-JIS can write their names.
  for (const QLineEdit* folder : {feed_, save_}) {
    std::string path;
    // The trimmed text is checked, the same text that oneLine later converts.
    if (!ToSjisPath(folder->text().trimmed(), path)) {
      FrontEnd().ShowError(UnwritableNameText(folder->text().trimmed().toStdString()));
      return;
    }
  }
  // The feed folder is kept absolute and must be a folder: the dialog
  // stays open on an error naming it.
  const std::string feed = AbsoluteFolder(oneLine(feed_));
  // An empty feed folder skips the check. Otherwise any non-empty problem text is reported for
  // that path.
  if (const std::string problem = FeedFolderProblem(feed); !feed.empty() && !problem.empty()) {
    ReportFileProblem(feed, problem);
    return;
  }
  // The && stops at the first failed write, so earlier values may already be written when a later
  // one fails.
  const bool written = WriteJVLinkSetting(jvlink_ini::kFeedPath, feed) &&
                       WriteJVLinkSetting(jvlink_ini::kSavePath, oneLine(save_)) &&
                       WriteJVLinkSetting(jvlink_ini::kServiceKey, oneLine(key_));
  if (!written) {
    // On a write failure result_ becomes kBadParameter, the settings file is reported, and the
    // dialog stays open.
    result_ = jvcode::kBadParameter;
    ReportFileProblem(JVLinkSettingsPath(), 0);
    return;
  }
  result_ = jvcode::kOk;
  QDialog::accept();
}

void TJVLinkSettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // shown_ limits centring to the first show, so later shows keep wherever the user moved the
  // dialog.
  if (shown_) return;
  shown_ = true;
  CentreOverMainWindow(*this);
}
