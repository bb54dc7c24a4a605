#pragma once
// The component's value types: orientation, duplex mode and the set of settings taken from the printer's
// own defaults. Each is stored in one byte.

#include <vandeck/vandeck_export.h>

#include <QFlags>
#include <QObject>

namespace Vandeck {
Q_NAMESPACE_EXPORT(VANDECK_EXPORT)

enum TOrientation : quint8 { Portrait, Landscape };
Q_ENUM_NS(TOrientation)

enum TDuplexPrinting : quint8 { Simplex, LongEdge, ShortEdge };
Q_ENUM_NS(TDuplexPrinting)

// Bit n of the set's byte stands for the member of ordinal n; the byte is also what a profile stores.
enum TUseWinDefs : quint8 {
    DefaultPrinter = 0x01,
    DefaultBin = 0x02,
    DefaultPaperSize = 0x04,
    DefaultDuplex = 0x08,
    DefaultPrintQuality = 0x10,
};
Q_DECLARE_FLAGS(TUseWinDefaults, TUseWinDefs)
Q_FLAG_NS(TUseWinDefaults)

}  // namespace Vandeck

Q_DECLARE_OPERATORS_FOR_FLAGS(Vandeck::TUseWinDefaults)
