#pragma once
// The library's logging categories. A failure that the library drops on purpose, carrying on with what it
// has (a printer size no device mode holds, a subscription the server refused, a device mode that could not
// be had), leaves a debug trace in one of them; nothing is shown by default. To see them:
// QT_LOGGING_RULES="vandeck.*.debug=true".

#include <vandeck/vandeck_export.h>

#include <QLoggingCategory>

namespace Vandeck {

Q_DECLARE_LOGGING_CATEGORY(lcCups)  // vandeck.cups: the print system on CUPS and its watcher
// Exported (not installed): the component in the widgets library logs in it too.
VANDECK_EXPORT const QLoggingCategory& lcComponent();  // vandeck.component: the printer-definition component
Q_DECLARE_LOGGING_CATEGORY(lcProfiles)                 // vandeck.profiles: the profile store
Q_DECLARE_LOGGING_CATEGORY(lcPrinting)                 // vandeck.printing: painting on the printer object's pages

}  // namespace Vandeck
