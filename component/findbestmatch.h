#pragma once
// FindBestMatch: the name matcher used for printers, papers, bins and qualities. An entry equal to the name
// (ASCII letters folded to upper case) wins, the last such one; otherwise the entry with the best prefix
// score: 100 times the first differing position minus the distance of the two characters there, while an
// entry that the name begins with (or that begins with the name) always takes over. Texts are compared as
// their UTF-8 bytes.

#include "vandeck_export.h"

#include <QStringList>

namespace Vandeck {

// The index of the best entry, or -1 when there is none.
VANDECK_EXPORT int FindBestMatch(const QString& name, const QStringList& list);

}  // namespace Vandeck
