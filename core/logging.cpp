#include "core/logging_p.h"

namespace Vandeck {

// Information and above by default: the debug traces are for whoever turns them on.
Q_LOGGING_CATEGORY(lcCups, "vandeck.cups", QtInfoMsg)
Q_LOGGING_CATEGORY(lcComponent, "vandeck.component", QtInfoMsg)
Q_LOGGING_CATEGORY(lcProfiles, "vandeck.profiles", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPrinting, "vandeck.printing", QtInfoMsg)

}  // namespace Vandeck
