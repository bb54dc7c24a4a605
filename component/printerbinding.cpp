// Binding to the printer object's current printer: borrowing its names and device mode, and choosing a
// printer by name.

#include "component/devmodelock.h"
#include "component/findbestmatch.h"
#include "component/printerdefinition.h"
#include "platform/logging.h"
#include "platform/printer.h"
#include "platform/sysutils.h"

namespace Vandeck {

void TPrinterDefinition::GetDevice()
{
    Printer()->getDevice(FDevice, FDriver, FPort, FDevModeHandle);
}

void TPrinterDefinition::PutDevice()
{
    TPrinter* printer = Printer();
    if (printer->printing())
        return;
    const bool nt = printer->platformId() == VER_PLATFORM_WIN32_NT;
    printer->setDevice(FDevice, FDriver, nt ? QString() : FPort, FDevModeHandle);
}

bool TPrinterDefinition::LockDevMode()
{
    try {
        GetDevice();
        if (!FDevModeHandle) {
            // The printer object holds no device mode for its printer yet (a printer chosen by index):
            // handing the device back without one makes it build the printer's default device mode.
            PutDevice();
            GetDevice();
        }
        if (!FDevModeHandle)
            throw EAbort();
        PutDevice();
        // A block too small for a device mode is no device mode: writing into it would overrun it.
        if (MovableMemory::size(FDevModeHandle) < sizeof(DEVMODE))
            throw EAbort();
        FDevMode = static_cast<DEVMODE*>(MovableMemory::lock(FDevModeHandle));
        if (!FDevMode)
            throw EAbort();
        return true;
    } catch (const std::exception& e) {
        qCDebug(lcComponent) << "no device mode for the printer:" << e.what();
        FDevMode = nullptr;
        return false;
    }
}

void TPrinterDefinition::UnlockDevMode()
{
    PutDevice();
    MovableMemory::unlock(FDevModeHandle);
}

void TPrinterDefinition::UpdatePrinterInfo()
{
    bool readable = false;
    try {
        readable = bool(DevModeLock(*this));
    } catch (const std::exception& e) {
        qCDebug(lcComponent) << "the printer's device mode could not be handed back:" << e.what();
    }
    m_printerUnreadable = !readable;
    ReadCapabilities();
    updateUnavailableReason();
}

QString TPrinterDefinition::CurrentPrinter()
{
    return Printer()->currentPrinter();
}

QString TPrinterDefinition::currentPrinterOrNone()
{
    try {
        return CurrentPrinter();
    } catch (const EPrinter&) {
        return QString();
    }
}

void TPrinterDefinition::SelectPrinter(const QString& name)
{
    TPrinter* printer = Printer();
    // The default printer is resolved to its entry first, so following it inside a job on that very printer
    // changes nothing; only a real change of printer is refused while printing.
    const bool followsDefault = m_useWinDefaults.testFlag(DefaultPrinter);
    int wanted = followsDefault ? printer->defaultPrinterIndex() : FindBestMatch(name, printer->printers());
    // Reading the current index selects the default printer, which fails where there is no printer at all;
    // a printer chosen by name is chosen all the same.
    int current = -1;
    try {
        current = printer->printerIndex();
    } catch (const EPrinter&) {
        // Where there is no printer at all, a form being restored keeps its stored name for when printers
        // appear, and a choice of no printer in particular (writing UseWinDefaults, say) changes nothing;
        // a printer asked for by name is reported missing.
        if (loading() || name.isEmpty()) {
            if (loading())
                FPrinterName = name;
            return;
        }
        if (wanted < 0)
            throw;
    }
    // An empty name asks for no printer in particular: the one the printer object holds, never whichever
    // happens to be listed last.
    if (name.isEmpty() && !followsDefault)
        wanted = current;
    if (wanted == current && !m_useWinDefaults) {
        UpdatePrinterInfo();
    } else {
        if (wanted != current)
            printer->setPrinterIndex(wanted);
        // Hand back no device mode, so the printer object builds the chosen printer's default one (also
        // where it held none: a printer chosen by name must get a device mode of its own).
        GetDevice();
        FDevModeHandle = 0;
        PutDevice();
        UpdatePrinterInfo();
        // An id means something only on the printer it was chosen on; where no name was chosen, the new
        // printer's own paper and bin hold.
        if (m_settings->FPaperSize.isEmpty())
            FPaperId = 0;
        if (m_settings->FBinSource.isEmpty())
            FBinId = 0;
        m_settings->SetPaperSize(m_settings->FPaperSize);
        m_settings->SetBinSource(m_settings->FBinSource);
        SelectQuality(m_settings->GetQualityName(m_settings->PrintQuality()));
        UpdateControls();
    }
    FPrinterName = CurrentPrinter();
    if (!loading())
        m_settings->ApplyToDevMode();
}

void TPrinterDefinition::ReselectPrinter()
{
    SelectPrinter(FPrinterName);
    m_settings->ApplyToDevMode();
}

void TPrinterDefinition::PrinterComboChange(QObject*)
{
    const QString chosen = currentText();
    if (chosen != CurrentPrinter())
        SelectPrinter(chosen);
}

}  // namespace Vandeck
