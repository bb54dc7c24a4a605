// Following the print system's changes: the printer object reads the printers afresh once for each
// notification, and every model follows the list, keeping its printer and setting. A running job keeps its
// printer object: the change is followed once it ended.

#include "model/definitionmodel_p.h"

#include "core/guards.h"
#include "printing/printer_p.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace Vandeck {

namespace {

// The models whose notification waits for the running job to end.
QList<QPointer<TPrinterDefinitionModel>> s_heldBack;

}  // namespace

void RecreatePrinter()
{
    Printer();  // the accessor, first used, arranges for the printer object to go with the application object
    SetPrinter(std::make_unique<TPrinter>());
}

void TPrinterDefinitionModelPrivate::printerConfigurationChanged(quint64 notification)
{
    if (Printer()->printing()) {
        if (!m_heldBackNotification)
            s_heldBack.append(q);
        m_heldBackNotification = notification;
        return;
    }
    m_heldBackNotification.reset();
    refreshPrinterObject(notification);
    const bool cameUp = FPrinterList.isEmpty();
    {
        // The lists follow the printers; the model keeps its printer and setting, and the printer object
        // what it held: a notification is no use of the setting.
        const QScopedValueRollback refreshing(m_refreshing, true);
        const QStringList printers = Printer()->printers();
        FPrinterList = printers;
        if (m_view)
            m_view->showPrinters(printers, QString(), true);
        if (printers.isEmpty()) {
            // The printers went away (or the server did): empty lists; the name is kept for their return.
            UpdatePrinterInfo();
            UpdateControls();
        } else {
            selectChosenPrinter(printers);
            if (cameUp)
                UpdateControls();
            if (m_view)
                m_view->showPrinters(printers, currentPrinterOrNone(), false);
        }
    }
    // Where printers came up and the printer object holds nobody's setting, a shown component's is what the
    // program prints.
    if (cameUp && !TPrinterPrivate::get(Printer())->holder() && m_view && m_view->shown())
        takePrinter();
    updateUnavailableReason();
}

void TPrinterDefinitionModelPrivate::deliverHeldBackNotifications()
{
    // Later, as the printer object that ends the job may be replaced.
    for (const QPointer<TPrinterDefinitionModel>& held : std::exchange(s_heldBack, {}))
        if (held)
            QTimer::singleShot(0, held, Application::guarded([d = get(held)] {
                                   if (const std::optional<quint64> n = std::exchange(d->m_heldBackNotification, {}))
                                       d->printerConfigurationChanged(*n);
                               }));
}

}  // namespace Vandeck
