#pragma once
// The small pictures of the setup dialog and the demo, drawn here: a window above a printer (24 x 24), and
// two-state button glyphs (a normal and a greyed picture) for Save, Cancel, printer setup and printing.

#include <vandeck/vandeck_export.h>

#include <QIcon>
#include <QPixmap>

namespace Vandeck::Glyphs {

VANDECK_EXPORT QPixmap windowAbovePrinter();  // 24 x 24
VANDECK_EXPORT QIcon save();                  // 16 x 16, a disk
VANDECK_EXPORT QIcon cancel();                // 18 x 18, a turning-back arrow
VANDECK_EXPORT QIcon printerSetup();          // 16 x 16, a printer with a pencil (glyph A of the demo)
VANDECK_EXPORT QIcon print();                 // 16 x 16, a printer with a page (glyph B of the demo)

}  // namespace Vandeck::Glyphs
