/*
 * Prints a snapshot of a form as one document, aborted if drawing throws.
 */
#include "platform/formprinting.h"

#include "platform/printer.h"

#include <QImage>
#include <QWidget>

namespace Vandeck {

void PrintForm(QWidget* form)
{
    const QImage image = form->grab().toImage();
    TPrinter* printer = Printer();
    printer->beginDoc();
    try {
        // Pixels count as 1/96 inch: at 600 dpi, 480 pixels become 3000 dots, five inches.
        const int dpi = printer->canvas().handle()->dotsPerInch();
        printer->canvas().stretchDraw(QRect(0, 0, image.width() * dpi / 96, image.height() * dpi / 96), image);
    } catch (...) {
        printer->abort();
        throw;
    }
    printer->endDoc();
}

}  // namespace Vandeck
