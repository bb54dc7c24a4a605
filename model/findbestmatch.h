#pragma once
// FindBestMatch: the name matcher used for printers, papers, bins and qualities. An entry equal to the name
// (ASCII letters folded to upper case) wins, the last such one; otherwise the entry with the best prefix
// score: 100 times the first differing position minus the distance of the two characters there, while an
// entry that the name begins with (or that begins with the name) always takes over. Texts are compared as
// their UTF-8 bytes.

#include <vandeck/vandeck_export.h>

#include <QStringList>

namespace Vandeck {

// The index of the best entry, or -1 when there is none.
VANDECK_EXPORT int FindBestMatch(const QString& name, const QStringList& list);

// The printer a name names: the one of that name, letter case and blanks or control characters around it
// aside; else, for an instance ("queue/instance") that is gone, its queue. -1 where there is none.
VANDECK_EXPORT int FindNamedPrinter(const QString& name, const QStringList& printers);
// The printer a name chooses: the one it names (FindNamedPrinter); else the one printer whose name begins
// with it. -1 where no printer's name is like it, or where it begins several.
VANDECK_EXPORT int FindPrinter(const QString& name, const QStringList& printers);

}  // namespace Vandeck
