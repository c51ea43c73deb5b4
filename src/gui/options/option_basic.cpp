/*
 * Builds and runs the basic settings dialog: two tab pages of path edits with browse buttons,
 * filled from the settings when the dialog is made and written back by OK. kFolderGroups drives
 * the five output-folder rows and pairs each edit with its settings key by index, so folderEdits_
 * and the table share one order. Browse buttons go through the replaceable folder and file pickers
 * and refuse names Shift-JIS cannot write. accept checks every edit again before writing anything,
 * and clears the odds list's predicted odds when any of the four odds inputs changed.
 */
#include "gui/options/option_basic.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/odds_list.h"
#include "app/file_system.h"
#include "app/front_end.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "gui/qt_text.h"
#include "gui/window_placement.h"

TOptionBasic* _OptionBasic = nullptr;

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// One group of the output page: object names of the group, edit and button, the two captions, and
// the settings key under the output section.
struct TFolderGroup {
  const char* group;
  const char* caption;
  const char* edit;
  const char* button;
  const char* buttonCaption;
  const char* key;
};

// The order is the index of folderEdits_, folderButtons_ and FolderEdit; only index 4 also gets
// the index-type radio buttons in BuildOutputPage.
const TFolderGroup kFolderGroups[5] = {
    {"GroupBoxYOSO", "詳細形式(&1)", "YOSO_PATH", "ButtonYOSO", "参照(&A)", ini::kYosoPath},
    {"GroupBoxSNIPER", "SNIPER仕様CSV形式(&2)", "SNIPER_PATH", "ButtonSNIPER", "参照(&B)", ini::kSniperPath},
    {"GroupBoxWARS", "WARS形式(&3)", "WARS_PATH", "ButtonWARS", "参照(&C)", ini::kWarsPath},
    {"GroupBoxOVERS", "OVERS形式(&4)", "OVERS_PATH", "ButtonOVERS", "参照(&D)", ini::kOversPath},
    {"GroupBoxTF_EXT", "TARGET外部指数(&5)", "TF_EXT_PATH", "ButtonTF_EXT", "参照(&E)", ini::kTfExtPath},
};

// A caption without its accelerator: "詳細形式(&1)" → "詳細形式".
QString PlainCaption(const QString& caption) {
  QString plain = caption;
  // The second removal also drops an ampersand that is not part of a trailing group such as
  // "(&1)".
  plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
  plain.remove(QLatin1Char('&'));
  return plain;
}

// One row: the label, the edit and the browse button.
void AddPathRow(QGroupBox* group, QGridLayout* grid, int row, const char* label, QLineEdit* edit,
                QPushButton* button) {
  grid->addWidget(new QLabel(Text(label), group), row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(button, row, 2);
}

}  // namespace

TOptionBasic::TOptionBasic(QWidget* parent) : QDialog(parent) {
  _OptionBasic = this;
  setObjectName(QStringLiteral("OptionBasic"));
  setWindowTitle(Text("基本設定"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The default pickers are Qt's dialogs; SetFolderPicker and SetFilePicker replace them, for
  // example so that a test answers without a dialog. The folder picker starts with no preset
  // folder.
  folderPicker_ = [](QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(owner, title, QString());
  };
  // The file picker opens at the current edit text, passed in as preset.
  filePicker_ = [](QWidget* owner, const QString& preset) {
    return QFileDialog::getOpenFileName(owner, QString(), preset, Text("ログファイル (*)"));
  };

  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  pages_->addTab(BuildOutputPage(), Text("出力"));
  pages_->addTab(BuildOddsPage(), Text("予想オッズ"));
  layout->addWidget(pages_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("BitBtn1"));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("BitBtn2"));
  cancel->setText(Text("キャンセル"));
  helpButton_ = buttons->addButton(QDialogButtonBox::Help);
  helpButton_->setObjectName(QStringLiteral("BitBtn3"));
  helpButton_->setText(Text("ヘルプ(&H)"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The help has a topic for the output page only.
  connect(helpButton_, &QPushButton::clicked, this, [this] {
    // With no help opener set, the button does nothing.
    if (pages_->currentIndex() == 0 && helpOpener_) helpOpener_();
  });
  layout->addWidget(buttons);

  // The settings are read only after both pages are built, since the edits, checkboxes and
  // extType_ are made in BuildOutputPage and BuildOddsPage.
  pages_->setCurrentIndex(0);
  // A missing key reads as "" and leaves the edit empty.
  for (int i = 0; i < 5; ++i) folderEdits_[i]->setText(ToQString(ReadString(ini::kOutPut, kFolderGroups[i].key, "")));
  // A stored type other than 0 and 1 checks neither item and is written
  // back unchanged unless the user picks one.
  storedExtType_ = ReadInteger(ini::kOutPut, ini::kTfExtType, 0);
  if (QAbstractButton* button = extType_->button(storedExtType_)) button->setChecked(true);
  editKol_->setText(ToQString(ReadString(ini::kInPut, ini::kKolPath, "")));
  checkKol_->setChecked(ReadBool(ini::kInPut, ini::kKol, false));
  editFkeibado_->setText(ToQString(ReadString(ini::kInPut, ini::kFkeibadoLog, "")));
  checkFkeibado_->setChecked(ReadBool(ini::kInPut, ini::kFkeibado, false));
}

TOptionBasic::~TOptionBasic() {
  if (_OptionBasic == this) _OptionBasic = nullptr;
}

QWidget* TOptionBasic::BuildOutputPage() {
  // Made without a parent; addTab reparents the page into the tab widget.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet1"));
  auto* layout = new QVBoxLayout(page);
  for (int i = 0; i < 5; ++i) {
    const TFolderGroup& g = kFolderGroups[i];
    auto* group = new QGroupBox(Text(g.caption), page);
    group->setObjectName(QString::fromLatin1(g.group));
    auto* grid = new QGridLayout(group);
    folderEdits_[i] = new QLineEdit(group);
    folderEdits_[i]->setObjectName(QString::fromLatin1(g.edit));
    folderEdits_[i]->setMinimumWidth(280);
    folderButtons_[i] = new QPushButton(Text(g.buttonCaption), group);
    folderButtons_[i]->setObjectName(QString::fromLatin1(g.button));
    // Without auto-default, Enter in an edit does not press the browse button in place of OK.
    folderButtons_[i]->setAutoDefault(false);
    AddPathRow(group, grid, 0, "フォルダ名", folderEdits_[i], folderButtons_[i]);
    // The edit and title are captured by value, so each button's lambda opens the picker for its
    // own row.
    QLineEdit* edit = folderEdits_[i];
    const QString title = PlainCaption(group->title());
    connect(folderButtons_[i], &QPushButton::clicked, this, [this, edit, title] { PickFolder(edit, title); });
    // Only the last group, the TARGET external index, holds the type choice; the radio ids 0 and 1
    // are the values written to TF_EXT_TYPE.
    if (i == 4) {
      auto* typeBox = new QGroupBox(Text("指数タイプ"), group);
      typeBox->setObjectName(QStringLiteral("TF_EXT_TYPE"));
      auto* types = new QHBoxLayout(typeBox);
      extType_ = new QButtonGroup(typeBox);
      auto* probability = new QRadioButton(Text("確率"), typeBox);
      auto* sp = new QRadioButton(Text("ＳＰ"), typeBox);
      extType_->addButton(probability, 0);
      extType_->addButton(sp, 1);
      types->addWidget(probability);
      types->addWidget(sp);
      // The type box spans all three columns under the path row.
      grid->addWidget(typeBox, 1, 0, 1, 3);
    }
    layout->addWidget(group);
  }
  layout->addStretch();
  return page;
}

QWidget* TOptionBasic::BuildOddsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet2"));
  auto* layout = new QVBoxLayout(page);

  auto* kol = new QGroupBox(Text("KOL予想オッズ"), page);
  kol->setObjectName(QStringLiteral("GroupBoxKOL"));
  auto* kolGrid = new QGridLayout(kol);
  editKol_ = new QLineEdit(kol);
  editKol_->setObjectName(QStringLiteral("EditKOL"));
  buttonKol_ = new QPushButton(Text("参照(&A)"), kol);
  buttonKol_->setObjectName(QStringLiteral("ButtonKOL"));
  buttonKol_->setAutoDefault(false);
  AddPathRow(kol, kolGrid, 0, "フォルダ名", editKol_, buttonKol_);
  checkKol_ = new QCheckBox(Text("KOL予想オッズを利用する(&1)"), kol);
  checkKol_->setObjectName(QStringLiteral("CheckBoxKOL"));
  kolGrid->addWidget(checkKol_, 1, 0, 1, 3);
  const QString kolTitle = PlainCaption(kol->title());
  // editKol_ is read through this when the button is clicked.
  connect(buttonKol_, &QPushButton::clicked, this, [this, kolTitle] { PickFolder(editKol_, kolTitle); });
  layout->addWidget(kol);

  auto* fkeibado = new QGroupBox(Text("FKEIBADO予想オッズ"), page);
  fkeibado->setObjectName(QStringLiteral("GroupBoxFKEIBADO"));
  auto* fGrid = new QGridLayout(fkeibado);
  editFkeibado_ = new QLineEdit(fkeibado);
  editFkeibado_->setObjectName(QStringLiteral("EditFKEIBADO"));
  buttonFkeibado_ = new QPushButton(Text("参照(&B)"), fkeibado);
  buttonFkeibado_->setObjectName(QStringLiteral("ButtonFKEIBADO"));
  buttonFkeibado_->setAutoDefault(false);
  AddPathRow(fkeibado, fGrid, 0, "ファイル名", editFkeibado_, buttonFkeibado_);
  checkFkeibado_ = new QCheckBox(Text("FKEIBADO予想オッズを利用する(&2)"), fkeibado);
  checkFkeibado_->setObjectName(QStringLiteral("CheckBoxFKEIBADO"));
  fGrid->addWidget(checkFkeibado_, 1, 0, 1, 3);
  // The file row uses PickFile, preset with the current name, and gets no trailing slash.
  connect(buttonFkeibado_, &QPushButton::clicked, this, &TOptionBasic::PickFile);
  layout->addWidget(fkeibado);
  layout->addStretch();
  return page;
}

// ToSjisPath is called only to test the name; the converted path is discarded. On failure the
// front end shows why, given the name as UTF-8.
bool TOptionBasic::Writable(const QString& name) {
  std::string path;
  if (ToSjisPath(name, path)) return true;
  FrontEnd().ShowError(UnwritableNameText(name.toStdString()));
  return false;
}

void TOptionBasic::PickFolder(QLineEdit* edit, const QString& title) {
  QString folder = folderPicker_(this, title);
  // A cancelled picker returns "" and leaves the edit unchanged; a refused name does too, after
  // the error is shown.
  if (folder.isEmpty() || !Writable(folder)) return;
  // A trailing '/' is added, so picking /data/yoso stores /data/yoso/.
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  edit->setText(folder);
}

void TOptionBasic::PickFile() {
  const QString file = filePicker_(this, editFkeibado_->text());
  if (!file.isEmpty() && Writable(file)) editFkeibado_->setText(file);
}

void TOptionBasic::accept() {
  // A typed name that Shift-JIS cannot write is refused before anything is
  // written; the dialog stays open to put it right.
  for (QLineEdit* edit : {folderEdits_[0], folderEdits_[1], folderEdits_[2], folderEdits_[3], folderEdits_[4],
                          editKol_, editFkeibado_}) {
    if (!Writable(edit->text())) {
      // The edit's parent is its group box and the group's parent is the page, so this turns to
      // the tab holding the refused name.
      pages_->setCurrentWidget(edit->parentWidget()->parentWidget());
      edit->setFocus();
      return;
    }
  }
  // The output folders are written every time and never count as a change.
  for (int i = 0; i < 5; ++i) WriteString(ini::kOutPut, kFolderGroups[i].key, ToSjis(folderEdits_[i]->text()));
  const int checked = extType_->checkedId();
  // checkedId() is -1 when neither radio is checked, so the value read at opening is written back.
  WriteInteger(ini::kOutPut, ini::kTfExtType, checked >= 0 ? checked : storedExtType_);
  // Every write runs; any change of the predicted-odds inputs counts.
  bool changed = WriteBool(ini::kInPut, ini::kKol, checkKol_->isChecked());
  // Each write returns whether it changed the stored value and stands left of ||, so
  // short-circuiting never skips a write.
  changed = WriteString(ini::kInPut, ini::kKolPath, ToSjis(editKol_->text())) || changed;
  changed = WriteBool(ini::kInPut, ini::kFkeibado, checkFkeibado_->isChecked()) || changed;
  changed = WriteString(ini::kInPut, ini::kFkeibadoLog, ToSjis(editFkeibado_->text())) || changed;
  if (changed) {
    // The odds list may not exist; the flag is set anyway, so OddsCleared still reports the
    // change.
    if (_OddsList != nullptr) _OddsList->ClearOdds(kPredictedOdds);
    oddsCleared_ = true;
  }
  QDialog::accept();
}

void TOptionBasic::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  // The dialog is placed over the main window on its first show only.
  shown_ = true;
  CentreOverMainWindow(*this);
}
