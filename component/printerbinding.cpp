// Binding to the printer object's current printer: borrowing its names and device mode, and choosing a
// printer by name.

#include "component/findbestmatch.h"
#include "component/printerdefinition.h"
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
            TPrinter* printer = Printer();
            printer->setPrinterIndex(printer->printerIndex());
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
    } catch (const std::exception&) {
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
    try {
        if (LockDevMode())
            UnlockDevMode();
    } catch (const std::exception&) {
    }
    ReadCapabilities();
}

QString TPrinterDefinition::CurrentPrinter()
{
    return Printer()->currentPrinter();
}

void TPrinterDefinition::SelectPrinter(const QString& name)
{
    TPrinter* printer = Printer();
    const int wanted = m_useWinDefaults.testFlag(DefaultPrinter) ? -1 : FindBestMatch(name, printer->printers());
    // Reading the current index selects the default printer, which fails where the system names none; a
    // printer chosen by name is chosen all the same.
    int current = -1;
    try {
        current = printer->printerIndex();
    } catch (const EPrinter&) {
        if (wanted < 0)
            throw;
    }
    if (wanted == current && !m_useWinDefaults) {
        UpdatePrinterInfo();
    } else {
        if (wanted != current)
            printer->setPrinterIndex(wanted);
        if (FDevModeHandle) {
            // Hand back no device mode, so the printer object builds the new printer's default one.
            GetDevice();
            FDevModeHandle = 0;
            PutDevice();
        }
        UpdatePrinterInfo();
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
