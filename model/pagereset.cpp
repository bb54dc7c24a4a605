// The page break inside a running job that carries changed settings to the next page: on the job's own
// context where the driver takes new settings there, or else by ending the document and beginning another
// one with the new settings.

#include "core/logging_p.h"
#include "core/sysutils.h"
#include "model/definitionmodel_p.h"
#include "model/devmodelock_p.h"
#include "printing/printer.h"

#include <QScopedValueRollback>

namespace Vandeck {

bool TPrinterDefinitionModelPrivate::s_turningPage = false;

void TPrinterDefinitionModelPrivate::ResetPrinterDC()
{
    withDevMode(*this, [this](const DEVMODE& dm) {
        TPrinter* printer = Printer();
        DeviceContext* context = nullptr;
        try {
            context = printer->printing() ? printer->canvas().handle() : printer->handle();
        } catch (const EPrinter& e) {
            // A printer that gives no context (it went away, its server did) takes no settings there either.
            qCDebug(lcComponent) << "page reset: no context for the new settings:" << e.message();
        }
        FPageReset = context && context->reset(dm);
    });
}

void TPrinterDefinitionModelPrivate::NewPage()
{
    takePrinter();
    const QScopedValueRollback turning(s_turningPage, true);
    TPrinter* printer = Printer();
    if (!settings()->FChanged) {
        printer->newPage();
        return;
    }
    const bool pageLevel = FPageReset;
    if (pageLevel)
        printer->canvas().handle()->endPage();
    else
        printer->endDoc();
    ResetPrinterDC();
    // The next page follows from how the last one ended: a page of the same document only where the page
    // was ended and the context took the new settings; in every other case a new document, which the
    // printer object creates from the changed device mode.
    if (pageLevel && FPageReset) {
        printer->canvas().handle()->startPage();
        printer->canvas().refresh();
    } else {
        if (printer->printing())
            printer->endDoc();
        printer->beginDoc();
        m_settings->ApplyToDevMode();
        // The new job's context decides anew whether the pages after this one change on the page or in a
        // job of their own: a job begun for a change of paper still turns its pages within itself.
        ResetPrinterDC();
    }
    settings()->FChanged = false;
}

}  // namespace Vandeck
