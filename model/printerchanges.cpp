// Following the print system's changes: the printer object reads the printers afresh once for each
// notification, and every model follows the list, keeping its printer and setting. A running job keeps its
// printer object: the change is followed once it ended.

#include "model/definitionmodel_p.h"
#include "model/devmodelock_p.h"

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
            followPrintersOwn();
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
    updateStatus();
}

void TPrinterDefinitionModelPrivate::followPrintersOwn()
{
    if (FDevice.isEmpty() || printerGone() || m_printerUnreadable)
        return;
    const std::optional<DEVMODE> own = Printer()->printSystem().defaultDevMode(FDevice, FPort);
    if (!own)
        return;
    TPrinterSettingsPrivate* s = settings();
    const bool paper = s->FPaperSize.isEmpty() || m_useWinDefaults.testFlag(DefaultPaperSize);
    const bool bin = s->FBinSource.isEmpty() || m_useWinDefaults.testFlag(DefaultBin);
    const bool quality = !s->m_qualityWritten || m_useWinDefaults.testFlag(DefaultPrintQuality);
    const bool duplex = !s->m_duplexWritten || m_useWinDefaults.testFlag(DefaultDuplex);
    bool changed = false;
    // Where one of them is not what the printer's own is now, it takes it.
    const auto take = [&changed](auto& field, auto value) {
        changed |= field != value;
        field = value;
    };
    withDevMode(*this, [&](DEVMODE& dm) {
        if (paper) {
            take(dm.dmPaperSize, own->dmPaperSize);
            take(dm.dmPaperWidth, own->dmPaperWidth);
            take(dm.dmPaperLength, own->dmPaperLength);
        }
        if (bin)
            take(dm.dmDefaultSource, own->dmDefaultSource);
        if (quality) {
            take(dm.dmPrintQuality, own->dmPrintQuality);
            take(dm.dmYResolution, own->dmYResolution);
        }
        if (duplex)
            take(dm.dmDuplex, own->dmDuplex);
    });
    if (!changed)
        return;
    if (paper)
        FPaperId = 0;
    if (bin)
        FBinId = 0;
    s->ApplyToDevMode();
    UpdateControls();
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
