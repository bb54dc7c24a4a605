#pragma once
// The small pictures of the setup dialog and the demo, drawn here: a window above a printer (24 x 24), and
// two-state button glyphs (a normal and a greyed picture) for Save, Cancel, printer setup and printing.

#include <QIcon>
#include <QPixmap>

namespace Vandeck::Glyphs {

QPixmap windowAbovePrinter();  // 24 x 24
QIcon save();                  // 16 x 16, a disk
QIcon cancel();                // 18 x 18, a turning-back arrow
QIcon printerSetup();          // 16 x 16, a printer with a pencil (glyph A of the demo)
QIcon print();                 // 16 x 16, a printer with a page (glyph B of the demo)

}  // namespace Vandeck::Glyphs
