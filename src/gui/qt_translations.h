// Qt's own texts in Japanese: the buttons of message boxes and button
// boxes, the folder picker and the file dialog.
#pragma once

// Loads Qt's Japanese translations (Debian qt6-translations-l10n) into the
// running application and makes Japanese its locale. False when they are
// not installed; Qt's texts then stay English.
bool InstallQtTranslations();
