#include "gui/views/person_data_view.h"

#include <QLabel>
#include <QMdiArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/fonts.h"
#include "gui/qt_text.h"
#include "views/person_data.h"

namespace {

// Room beside the widest line and the height of the client area: five
// lines for a jockey or trainer, four with text for a breeder or owner.
constexpr int kSpareWidth = 16;
constexpr int kPersonHeight = 112;
constexpr int kBodyHeight = 96;

}  // namespace

TPersonDataView::TPersonDataView(QMdiArea* workspace, TPersonMasterData person) : person_(std::move(person)) {
  setObjectName(QStringLiteral("PersonDataView"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(ToQString(PersonDataCaption(person_.Kind)));

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(8, 4, 8, 4);
  column->setSpacing(2);
  const auto lines = PersonDataLines(person_);
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    auto* label = new QLabel(ToQString(lines[i]), content);
    label->setObjectName(QStringLiteral("StaticText%1").arg(i + 1));
    label->setFont(GridFont());
    label->setTextFormat(Qt::PlainText);
    column->addWidget(label);
    texts_[i] = label;
  }
  column->addStretch(1);
  setWidget(content);

  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, &QWidget::close);

  workspace->addSubWindow(this);
  move(0, 0);
  // The client area: the widest line (the career line of a jockey or
  // trainer, the career count line of the others) and 16 pixels.
  const bool rider = person_.Kind == kJockeyMaster || person_.Kind == kTrainerMaster;
  const int width = texts_[rider ? 1 : 2]->sizeHint().width() + kSpareWidth;
  const int height = rider ? kPersonHeight : kBodyHeight;
  content->setFixedSize(width, height);
  adjustSize();
}

TPersonDataView* OpenPersonDataView(QMdiArea* workspace, int kind, int code) {
  TPersonMasterData person = LookUpPersonMaster(kind, code);
  if (person.Kind <= 0) return nullptr;
  auto* view = new TPersonDataView(workspace, std::move(person));
  view->show();
  return view;
}
