// The watch on the owner form: the configuration notification refreshes the printer lists and keeps the
// component's printer, the spooler status records the job count; every event goes on to the form unchanged.

#include "component/printerdefinition.h"

#include "platform/application.h"
#include "platform/logging.h"
#include "platform/notify.h"
#include "platform/printer.h"
#include "platform/sysutils.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace Vandeck {

void RecreatePrinter()
{
    Printer();  // the accessor makes one if there is none, so there is always one to free
    SetPrinter(std::make_unique<TPrinter>());
}

void TPrinterDefinition::HookOwnerWindow(QObject* owner)
{
    if (!owner)
        return;
    auto* form = qobject_cast<QWidget*>(owner);
    if (!form || !form->isWindow())
        throw EInvalidCast(QCoreApplication::translate("Vandeck", "Invalid class typecast"));
    FHookWnd = Notifications::receiverOf(form);
    FHookWnd->installEventFilter(this);
    Notifications::subscribe();
    m_hooked = true;
}

bool TPrinterDefinition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FHookWnd &&
        (event->type() == TPrinterConfigurationEvent::eventType() || event->type() == TSpoolerStatusEvent::eventType()))
        // An error is shown like a handler's, and the event still goes on to the form.
        Application::guarded([this, event] { HookWndProc(event); })();
    return QComboBox::eventFilter(watched, event);
}

void TPrinterDefinition::HookWndProc(QEvent* event)
{
    if (event->type() == TSpoolerStatusEvent::eventType()) {
        // The count of the component's own printer, not of whichever the printer object holds.
        FJobCount = static_cast<TSpoolerStatusEvent*>(event)->jobCountOf(FDevice);
        emit OnJobCountChange(this);
        return;
    }
    printerConfigurationChanged(static_cast<TPrinterConfigurationEvent*>(event)->notification());
}

void TPrinterDefinition::printerConfigurationChanged(quint64 notification)
{
    if (Printer()->printing()) {
        if (!m_heldBackNotification)
            s_heldBack.append(this);
        m_heldBackNotification = notification;
        return;
    }
    m_heldBackNotification.reset();
    refreshPrinterObject(notification);
    const bool cameUp = FPrinterList.isEmpty();
    {
        // The lists follow the printers; the component keeps its printer and setting, and the printer object
        // what it held: a notification is no use of the component.
        const QScopedValueRollback refreshing(m_refreshing, true);
        const QStringList printers = Printer()->printers();
        clear();
        addItems(printers);
        FPrinterList = printers;
        if (printers.isEmpty()) {
            // The printers went away (or the server did): empty lists; the name is kept for their return.
            UpdatePrinterInfo();
            UpdateControls();
        } else {
            selectChosenPrinter(printers);
            if (cameUp)
                UpdateControls();
            selectByName(this, currentPrinterOrNone());
        }
    }
    // Where printers came up and the printer object holds nobody's setting, a shown component's is what the
    // program prints.
    if (cameUp && !Printer()->holder() && isVisible())
        takePrinter();
    updateUnavailableReason();
}

void TPrinterDefinition::deliverHeldBackNotifications()
{
    // Later, as the printer object that ends the job may be replaced.
    for (const QPointer<TPrinterDefinition>& held : std::exchange(s_heldBack, {}))
        if (held)
            QTimer::singleShot(0, held, Application::guarded([d = held.data()] {
                                   if (const std::optional<quint64> n = std::exchange(d->m_heldBackNotification, {}))
                                       d->printerConfigurationChanged(*n);
                               }));
}

}  // namespace Vandeck
