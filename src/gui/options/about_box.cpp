/*
 * Builds the version dialog: a fixed-size box with a standard computer icon, the product title, a
 * version text and one centred OK button that accepts it. AboutVersionText adds the date of the
 * base-time file when that file exists. The constructor registers the box in _AboutBox and the
 * destructor clears it only when it still names this box. The first show calls
 * CentreOverMainWindow once.
 */
#include "gui/options/about_box.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/program_folder.h"
#include "app/version.h"
#include "gui/qt_text.h"
#include "gui/window_placement.h"

TAboutBox* _AboutBox = nullptr;

// The version text, followed after a blank line by the last-modified date of BASETIME.DAT in the
// derived folder, formatted yyyy/MM/dd; when the file is missing the version text stands alone.
QString AboutVersionText() {
  QString text = ToQString(VersionText());
  const QFileInfo baseTimes(ToQString(DerivedFolder() + "BASETIME.DAT"));
  if (baseTimes.exists()) {
    text += QStringLiteral("\n\n") + QString::fromUtf8("基準データ ") +
            baseTimes.lastModified().date().toString(QStringLiteral("yyyy/MM/dd")) + QString::fromUtf8(" 版");
  }
  return text;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  _AboutBox = this;
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QString::fromUtf8("バージョン情報"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* panel = new QHBoxLayout;
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("ProgramIcon"));
  picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  picture->setAlignment(Qt::AlignTop);
  panel->addWidget(picture);
  auto* texts = new QVBoxLayout;
  productName_ = new QLabel(ToQString(ProductTitle()), this);
  productName_->setObjectName(QStringLiteral("ProductName"));
  version_ = new QLabel(AboutVersionText(), this);
  version_->setObjectName(QStringLiteral("Version"));
  texts->addWidget(productName_);
  texts->addWidget(version_);
  texts->addStretch();
  panel->addLayout(texts);
  panel->addSpacing(24);
  layout->addLayout(panel);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

TAboutBox::~TAboutBox() {
  // A newer box may have taken the global since; it is cleared only when it still names this one.
  if (_AboutBox == this) _AboutBox = nullptr;
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // shown_ limits the placement to the first show, so a box shown again is not moved back.
  if (shown_) return;
  shown_ = true;
  CentreOverMainWindow(*this);
}
