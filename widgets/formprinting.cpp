#include "widgets/formprinting.h"

#include "printing/printer.h"

#include <QImage>
#include <QWidget>

namespace Vandeck {

void PrintForm(QWidget* form)
{
    const QImage image = form->grab().toImage();
    TPrinter* printer = Printer();
    printer->beginDoc();
    try {
        // The form's size in screen pixels sets the printed size; a high-density screen's image only makes
        // the print sharper.
        const int dpi = printer->canvas().handle()->dotsPerInch();
        const QSize logical = image.deviceIndependentSize().toSize();
        printer->canvas().stretchDraw(QRect(0, 0, logical.width() * dpi / 96, logical.height() * dpi / 96), image);
    } catch (...) {
        printer->abort();
        throw;
    }
    printer->endDoc();
}

}  // namespace Vandeck
