#pragma once
// The library's texts in the user's language: the setup dialog, the names and descriptions the component
// gives itself and its boxes, the quality presets, and the messages of its errors. Paper and tray names are
// the print system's, which CUPS gives in the user's language already.

#include <vandeck/vandeck_export.h>

#include <QLocale>

namespace Vandeck {

// Loads the library's translation for locale (the user's by default: LANG, LC_MESSAGES, LC_ALL) into the
// application, and Qt's own where Qt's translations are installed. Call it once the application object is
// made and before the library's widgets are; a later call replaces what an earlier one loaded. Returns whether
// the library has a translation for the locale; English, the texts' own language, needs none.
VANDECK_EXPORT bool installTranslations(const QLocale& locale = QLocale());

}  // namespace Vandeck
