// mizunara: the desktop program.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>

#include "app/front_end.h"
#include "app/program_folder.h"
#include "app/version.h"
#include "gui/fonts.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/qt_translations.h"
#include "gui/widget_front_end.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, under Qt's font database, keeps a little memory that it never
// frees; a sanitizer build is not to count it as a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("mizunara"));
  // The desktop entry and icon that `cmake --install` puts in place.
  QGuiApplication::setDesktopFileName(QStringLiteral("mizunara"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("mizunara")));
  InstallFonts();
  InstallQtTranslations();
  TWidgetFrontEnd frontEnd;
  SetFrontEnd(&frontEnd);
  if (const std::string problem = ProgramFolderProblem(); !problem.empty()) {
    FrontEnd().ShowError(problem);
    SetFrontEnd(nullptr);
    return 1;
  }
  int result = 1;
  try {
    TMainForm mainForm;
    mainForm.show();
    result = QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, ToQString(ProductTitle()), ToQString(error.what()));
  }
  SetFrontEnd(nullptr);
  return result;
}
