/*
 * Converts text between the core's CP932 strings and QString, going through UTF-8 std::string
 * either way.
 */
#include "gui/qt_text.h"

#include "app/file_system.h"
#include "app/sjis.h"

QString ToQString(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

std::string ToSjis(const QString& text) { return Utf8ToSjis(text.toStdString()); }

bool ToSjisPath(const QString& text, std::string& path) { return PathFromFileSystem(text.toStdString(), path); }
