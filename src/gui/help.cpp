#include "gui/help.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include "app/program_folder.h"
#include "gui/qt_text.h"

namespace {

// The manual: a window of its own over the main window. While a modal
// dialog is up (the help button of 基本設定), the manual belongs to that
// dialog so that both can be used; when the dialog goes, it goes back to
// the main window and stays open. Esc closes it.
class TManualWindow : public QTextBrowser {
 public:
  explicit TManualWindow(QWidget* home) : QTextBrowser(home), home_(home) {
    setObjectName(QStringLiteral("Manual"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setOpenExternalLinks(true);
    resize(640, 560);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    if (home != nullptr) {
      const QRect over = home->frameGeometry();
      move(std::max(over.x() + (over.width() - width()) / 2, 0), std::max(over.y() + (over.height() - height()) / 2, 0));
    }
  }

  // Belongs to the modal dialog that is up, else to the main window.
  void Attach() {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* host = modal != nullptr && modal != this ? modal : home_.data();
    if (host == parentWidget()) return;
    if (QWidget* old = parentWidget(); old != nullptr && old != home_) old->removeEventFilter(this);
    Reparent(host);
    if (host != home_) host->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && parentWidget() != home_ && event->type() == QEvent::Hide) {
      watched->removeEventFilter(this);
      const bool open = isVisible();
      Reparent(home_);
      if (open) show();
    }
    return QTextBrowser::eventFilter(watched, event);
  }

 private:
  void Reparent(QWidget* host) {
    const QRect place = geometry();
    const bool open = isVisible();
    setParent(host, windowFlags() | Qt::Window);
    setGeometry(place);
    if (open) show();
  }

  QPointer<QWidget> home_;
};

QPointer<TManualWindow> manualWindow;

}  // namespace

// The manual lives in a resource of this static library; it must be
// registered by name (outside any namespace).
static void InitManual() { Q_INIT_RESOURCE(manual); }

QWidget* OpenHelp(QWidget* owner, const THelpOpener& opener, const QString& topic) {
  const QString chm = ToQString(ProgramFolder()) + QStringLiteral("Umayado.chm");
  if (QFile::exists(chm) && opener && opener(chm)) return nullptr;
  InitManual();
  if (manualWindow.isNull()) manualWindow = new TManualWindow(owner != nullptr ? owner->window() : nullptr);
  manualWindow->Attach();
  manualWindow->setSource(QUrl(QStringLiteral("qrc:/manual/manual.html")));
  manualWindow->setWindowTitle(manualWindow->documentTitle());
  if (!topic.isEmpty()) manualWindow->scrollToAnchor(topic);
  manualWindow->show();
  manualWindow->raise();
  manualWindow->activateWindow();
  return manualWindow.data();
}
