#pragma once
// The mark of a printer's status: the icon theme's printer icon of its severity (printer, printer-printing,
// printer-warning, printer-error, printer-offline) where the theme has one, else a badge drawn in the
// severity's colour, so that a desktop without those icons (or none at all) still tells them apart.

#include <vandeck/printing/printerstatus.h>
#include <vandeck/vandeck_export.h>

#include <QIcon>

namespace Vandeck {

VANDECK_EXPORT QIcon printerStatusIcon(const TPrinterStatus& status);
// The badge of a severity alone (a warning's, an error's), for what a printer says of one of its parts.
VANDECK_EXPORT QIcon severityIcon(TPrinterStatus::Severity severity);

}  // namespace Vandeck
