// The watch on the owner form: the configuration notification goes to the model, which follows the printers
// and keeps its printer; the spooler status records the job count; the printers' status is shown in the list
// and goes to the model; every event goes on to the form unchanged.

#include "component/printerdefinition_p.h"

#include "core/logging_p.h"
#include "core/sysutils.h"
#include "widgets/application.h"
#include "widgets/notify_p.h"

#include <QCoreApplication>

namespace Vandeck {

void TPrinterDefinitionPrivate::HookOwnerWindow(QObject* owner)
{
    if (!owner)
        return;
    auto* form = qobject_cast<QWidget*>(owner);
    if (!form || !form->isWindow())
        throw EInvalidCast(QCoreApplication::translate("Vandeck", "Invalid class typecast"));
    FHookWnd = Notifications::receiverOf(form);
    FHookWnd->installEventFilter(q);
    Notifications::subscribe();
    m_hooked = true;
}

bool TPrinterDefinition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->FHookWnd &&
        (event->type() == TPrinterConfigurationEvent::eventType() ||
         event->type() == TSpoolerStatusEvent::eventType() || event->type() == TPrinterStatusEvent::eventType()))
        // An error is shown like a handler's, and the event still goes on to the form.
        Application::guarded([this, event] { d->HookWndProc(event); })();
    return QComboBox::eventFilter(watched, event);
}

void TPrinterDefinitionPrivate::HookWndProc(QEvent* event)
{
    if (event->type() == TSpoolerStatusEvent::eventType()) {
        // The count of the component's own printer, not of whichever the printer object holds.
        FJobCount = static_cast<TSpoolerStatusEvent*>(event)->jobCountOf(model()->FDevice);
        emit q->OnJobCountChange(q);
        return;
    }
    if (event->type() == TPrinterStatusEvent::eventType()) {
        const auto* status = static_cast<TPrinterStatusEvent*>(event);
        showStatuses([status](const QString& printer) { return status->concerns(printer); });
        m_model->printerStatusChanged(status->printers());
        return;
    }
    model()->printerConfigurationChanged(static_cast<TPrinterConfigurationEvent*>(event)->notification());
}

}  // namespace Vandeck
