/*
 * Makes Japanese the default locale and installs Qt's qtbase translation from Qt's translations
 * folder, owned by the application object.
 */
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations() {
  // The program speaks Japanese whatever the desktop's language.
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // A translator that failed to load is deleted and nothing is installed; the locale change
    // stays.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
