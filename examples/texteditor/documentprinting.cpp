#include "documentprinting.h"

#include <vandeck/vandeck.h>

#include <QTextDocument>

void printDocument(const QTextDocument& document, const QString& title)
{
    Vandeck::TPrinter* printer = Vandeck::Printer();
    printer->setTitle(title);
    // The job is begun and ended here rather than by the painter, so that what goes wrong is raised.
    printer->beginDoc();
    document.print(printer->canvas().paintDevice());
    printer->endDoc();
}
