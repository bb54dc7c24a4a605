// Binding to a printer: the component's own printer and device mode, the printer object's taking them over
// when the component is used, and choosing a printer by name.

#include "core/logging_p.h"
#include "core/sysutils.h"
#include "model/definitionmodel_p.h"
#include "model/devmodelock_p.h"
#include "model/findbestmatch.h"
#include "printing/printer_p.h"

#include <QCoreApplication>

#include <cstring>

namespace Vandeck {

namespace {

std::optional<DEVMODE> readDevMode(HGLOBAL block)
{
    if (!block || MovableMemory::size(block) < sizeof(DEVMODE))
        return std::nullopt;
    DEVMODE settings;
    std::memcpy(&settings, MovableMemory::lock(block), sizeof(DEVMODE));
    MovableMemory::unlock(block);
    return settings;
}

void writeDevMode(HGLOBAL block, const DEVMODE& settings)
{
    std::memcpy(MovableMemory::lock(block), &settings, sizeof(DEVMODE));
    MovableMemory::unlock(block);
}

struct HeldPrinter {
    TPrinterDevice device;
    DEVMODE settings;
};

// The printer chosen on the printer object, and its setting; none where it took the default printer, or
// has no printer or no setting.
std::optional<HeldPrinter> heldPrinter(TPrinter& printer)
{
    if (!printer.chosen() || printer.printers().isEmpty())
        return std::nullopt;
    HeldPrinter held;
    HGLOBAL block = 0;
    printer.getDevice(held.device.device, held.device.driver, held.device.port, block);
    const std::optional<DEVMODE> settings = readDevMode(block);
    if (!settings)
        return std::nullopt;
    held.settings = *settings;
    return held;
}

}  // namespace

void TPrinterDefinitionModelPrivate::setOwnDevMode(const std::optional<DEVMODE>& settings)
{
    FDevModeHandle.reset();
    FDevMode = nullptr;
    if (!settings)
        return;
    FDevModeHandle.reset(MovableMemory::allocate(sizeof(DEVMODE)));
    writeDevMode(FDevModeHandle, *settings);
}

void TPrinterDefinitionModelPrivate::adoptCurrentPrinter()
{
    TPrinter* printer = Printer();
    HGLOBAL held = 0;
    printer->getDevice(FDevice, FDriver, FPort, held);
    m_printerText = printer->currentPrinter();
    std::optional<DEVMODE> settings = readDevMode(held);
    if (!settings && printer->printSystem().openPrinter(FDevice))
        settings = printer->printSystem().defaultDevMode(FDevice, FPort);
    setOwnDevMode(settings);
}

void TPrinterDefinitionModelPrivate::adoptPrinter(int index)
{
    TPrinter* printer = Printer();
    const TPrinterDevice device = printer->deviceAt(index);
    FDevice = device.device;
    FDriver = device.driver;
    FPort = device.port;
    m_printerText = printer->printers().at(index);
    PrintSystem& system = printer->printSystem();
    setOwnDevMode(system.openPrinter(FDevice) ? system.defaultDevMode(FDevice, FPort) : std::nullopt);
}

bool TPrinterDefinitionModelPrivate::holdsPrinter() const
{
    return TPrinterPrivate::get(Printer())->holder() == q;
}

void TPrinterDefinitionModelPrivate::takePrinter()
{
    if (m_refreshing || loading() || holdsPrinter() || m_printerText.isEmpty())
        return;
    TPrinter* printer = Printer();
    // A running job keeps the printer and setting it was begun with.
    if (printer->printing())
        return;
    TPrinterPrivate::get(printer)->setHolder(q);
    handOver();
}

void TPrinterDefinitionModelPrivate::handOver()
{
    TPrinter* printer = Printer();
    // A printer that is no longer listed is not handed over (the printer object would list it again): the
    // component still holds the printer object, which refuses jobs with the reason until the component's
    // printer returns or another is chosen. A printer whose setting could not be read is held all the same,
    // so a job is refused there rather than sent to another printer.
    if (printer->printers().contains(m_printerText) &&
        TPrinterPrivate::get(printer)->hold({FDevice, FDriver, FPort}, readDevMode(FDevModeHandle)))
        return;
    if (!printer->printers().isEmpty() && !printer->printing())
        TPrinterPrivate::get(printer)->setUnavailable(goneReason());
}

void TPrinterDefinitionModelPrivate::refreshPrinterObject(quint64 notification)
{
    static quint64 refreshed = 0;
    // The printer the program chose on the printer object, while it is away: held again when it returns.
    static std::optional<HeldPrinter> goneChoice;
    if (notification == refreshed)
        return;
    refreshed = notification;
    auto* holder = qobject_cast<TPrinterDefinitionModel*>(TPrinterPrivate::get(Printer())->holder());
    // Where no component's setting is held, the printer the program chose on the printer object stays.
    std::optional<HeldPrinter> chosen = holder ? std::nullopt : heldPrinter(*Printer());
    if (!holder && !chosen && TPrinterPrivate::get(Printer())->unavailable())
        chosen = goneChoice;
    goneChoice.reset();
    RecreatePrinter();
    if (holder) {
        TPrinterPrivate::get(Printer())->setHolder(holder);
        get(holder)->handOver();
    } else if (chosen && !TPrinterPrivate::get(Printer())->hold(chosen->device, chosen->settings)) {
        // Gone: jobs are refused rather than sent to another printer, until it returns or another is chosen.
        TPrinterPrivate::get(Printer())->setUnavailable(
            QCoreApplication::translate("Vandeck::TPrinterDefinition", "The printer %1 is no longer installed")
                .arg(chosen->device.device));
        goneChoice = chosen;
    }
}

void TPrinterDefinitionModelPrivate::adoptSetting(TPrinterDefinitionModelPrivate& source)
{
    // A setting on a printer that went is no setting to print with: the component keeps its own.
    if (source.printerGone())
        return;
    const TPrinterSettings* from = source.m_settings;
    m_useWinDefaults = source.m_useWinDefaults;
    SelectPrinter(source.CurrentPrinter());
    SetProfile(source.FProfile);
    m_settings->SetOrientation(from->Orientation());
    m_settings->SetCopies(from->Copies());
    // Duplex and quality are the source's as it shows them, also where it left them to its printer (its
    // printer's default, which this one's device mode may no longer hold); left to the printer, they
    // stay so.
    m_settings->SetDuplex(from->Duplex());
    settings()->m_duplexWritten = source.settings()->m_duplexWritten;
    settings()->setQuality(from->PrintQuality(), source.settings()->m_yResolution);
    settings()->m_qualityWritten = source.settings()->m_qualityWritten;
    m_settings->SetPaperSize(from->PaperSize());
    m_settings->SetPaperWidth(from->PaperWidth());
    m_settings->SetPaperLength(from->PaperLength());
    m_settings->SetBinSource(from->BinSource());
}

bool TPrinterDefinitionModelPrivate::LockDevMode()
{
    FDevMode = nullptr;
    try {
        if (m_printerText.isEmpty())
            adoptCurrentPrinter();
    } catch (const std::exception& e) {
        qCDebug(lcComponent) << "no printer to have a device mode of:" << e.what();
        return false;
    }
    // A block too small for a device mode is no device mode: writing into it would overrun it.
    if (FDevModeHandle && MovableMemory::size(FDevModeHandle) >= sizeof(DEVMODE))
        FDevMode = static_cast<DEVMODE*>(MovableMemory::lock(FDevModeHandle));
    if (!FDevMode)
        qCDebug(lcComponent) << "no device mode for the printer";
    return FDevMode != nullptr;
}

void TPrinterDefinitionModelPrivate::UnlockDevMode()
{
    MovableMemory::unlock(FDevModeHandle);
    if (holdsPrinter())
        handOver();
}

void TPrinterDefinitionModelPrivate::UpdatePrinterInfo()
{
    bool readable = false;
    try {
        readable = withDevMode(*this, [](const DEVMODE&) {});
    } catch (const std::exception& e) {
        qCDebug(lcComponent) << "the printer's device mode could not be handed over:" << e.what();
    }
    m_printerUnreadable = !readable;
    ReadCapabilities();
    updateUnavailableReason();
}

void TPrinterDefinitionModelPrivate::ReadCapabilities()
{
    m_capabilities = TPrinterCapabilities::read(Printer()->printSystem(), FDevice, FPort, FDevMode);
}

QString TPrinterDefinitionModelPrivate::CurrentPrinter()
{
    if (m_printerText.isEmpty())
        adoptCurrentPrinter();
    return m_printerText;
}

QString TPrinterDefinitionModelPrivate::currentPrinterOrNone()
{
    try {
        return CurrentPrinter();
    } catch (const EPrinter&) {
        return QString();
    }
}

void TPrinterDefinitionModelPrivate::SelectPrinter(const QString& name)
{
    TPrinter* printer = Printer();
    const QStringList printers = printer->printers();
    // The default printer is resolved to its entry first, so following it inside a job on that very printer
    // changes nothing; only a real change of printer is refused while printing.
    const bool followsDefault = m_useWinDefaults.testFlag(DefaultPrinter);
    int wanted = followsDefault ? printer->defaultPrinterIndex() : FindPrinter(name, printers);
    if (printers.isEmpty()) {
        // Where there is no printer at all, a form being restored keeps its stored name for when printers
        // appear, and a choice of no printer in particular (writing UseWinDefaults, say) changes nothing;
        // a printer asked for by name is reported missing.
        if (loading() || name.isEmpty()) {
            if (loading())
                FPrinterName = name;
            return;
        }
        printer->printerIndex();  // raises: there is no printer
    }
    if (wanted < 0 && !followsDefault && !name.isEmpty()) {
        if (loading()) {
            FPrinterName = name;
            return;
        }
        throw EPrinter(QCoreApplication::translate("Vandeck::TPrinterDefinition", "No printer is called %1").arg(name));
    }
    const int current = printers.indexOf(currentPrinterOrNone());
    // An empty name asks for no printer in particular: the component's own where it is still there, never
    // whichever happens to be listed last.
    if (name.isEmpty() && !followsDefault)
        wanted = current >= 0 ? current : printer->defaultPrinterIndex();
    if (wanted == current && !m_useWinDefaults) {
        UpdatePrinterInfo();
        updateStatus();
    } else {
        if (wanted != current)
            printer->refuseWhilePrinting();
        // The chosen printer starts from its own default device mode. The printer object goes with it at
        // once, also where that setting cannot be read (no job is then sent to the printer chosen before).
        const ChosenEntries before = chosenEntries();
        adoptPrinter(wanted);
        if (holdsPrinter())
            handOver();
        else
            takePrinter();
        UpdatePrinterInfo();
        // An id means something only on the printer it was chosen on; where no name was chosen, the new
        // printer's own paper and bin hold.
        if (settings()->FPaperSize.isEmpty())
            FPaperId = 0;
        if (settings()->FBinSource.isEmpty())
            FBinId = 0;
        selectLike(before);
        if (settings()->m_qualityWritten)
            SelectQuality(m_settings->GetQualityName(m_settings->PrintQuality()));
        UpdateControls();
    }
    FPrinterName = CurrentPrinter();
    if (!loading())
        m_settings->ApplyToDevMode();
}

TPrinterDefinitionModelPrivate::ChosenEntries TPrinterDefinitionModelPrivate::chosenEntries() const
{
    ChosenEntries chosen{m_capabilities.paperKey(FPaperId), m_capabilities.binKey(FBinId), QSize(),
                         FPaperId == DMPAPER_USER};
    if (const auto paper = LastEntryWithId(FPaperId, m_capabilities.papers(), m_capabilities.papersBeyond()))
        chosen.paperSize = QSize(paper->ref.X, paper->ref.Y);
    return chosen;
}

void TPrinterDefinitionModelPrivate::selectLike(const ChosenEntries& before)
{
    // A name that is merely like another chooses nothing here: "US Legal" is no "Statement", and a main tray
    // no manual feed that would leave the printer waiting.
    TPrinterSettingsPrivate* s = settings();
    // The printer's own, where it has neither: its default, the written name kept for a return.
    const auto own = [&] { return Printer()->printSystem().defaultDevMode(FDevice, FPort).value_or(DEVMODE{}); };
    // (No name, or one that follows the printer's, is the printer's own, and named as such.)
    if (s->FPaperSize.isEmpty() || m_useWinDefaults.testFlag(DefaultPaperSize)) {
        s->SetPaperSize(s->FPaperSize);
    } else {
        std::optional<WordRefEntry> paper;
        if (!m_capabilities.offeredPapers().names().contains(s->FPaperSize)) {
            paper = m_capabilities.paperWithKey(before.paperKey);
            if (!paper && before.customPaper)
                paper = LastEntryWithId(DMPAPER_USER, m_capabilities.papers(), m_capabilities.papersBeyond());
            if (!paper && !before.customPaper && before.paperSize.isValid())
                paper = m_capabilities.paperOfSize(before.paperSize);
        }
        if (paper || m_capabilities.offeredPapers().names().contains(s->FPaperSize))
            s->SetPaperSize(paper ? paper->name : s->FPaperSize);
        else
            FPaperId = idOfField(own().dmPaperSize);
    }
    if (s->FBinSource.isEmpty() || m_useWinDefaults.testFlag(DefaultBin)) {
        s->SetBinSource(s->FBinSource);
    } else {
        const bool named = m_capabilities.offeredBins().names().contains(s->FBinSource);
        const std::optional<WordRefEntry> bin = named ? std::nullopt : m_capabilities.binWithKey(before.binKey);
        if (named || bin)
            s->SetBinSource(bin ? bin->name : s->FBinSource);
        else
            FBinId = idOfField(own().dmDefaultSource);
    }
    // (The printer's own goes into the device mode before the boxes show it.)
    s->ApplyToDevMode();
}

void TPrinterDefinitionModelPrivate::selectChosenPrinter(const QStringList& printers)
{
    // Where no name was chosen, the component's own printer is.
    const QString chosen = FPrinterName.isEmpty() ? m_printerText : FPrinterName;
    const bool ownGone = printerGoneFrom(printers);
    // A printer that went is followed only to a printer of its name (another letter case, the queue of a
    // removed instance), never to one that merely begins like it.
    const int found = ownGone ? FindNamedPrinter(chosen, printers) : FindPrinter(chosen, printers);
    if (chosen.isEmpty() || printers.isEmpty() || m_useWinDefaults.testFlag(DefaultPrinter) || found >= 0) {
        SelectPrinter(chosen);
    } else if (!ownGone) {
        // Waiting for the chosen printer: the component's own printer meanwhile (the default printer where
        // it had none yet).
        SelectPrinter(m_printerText);
        FPrinterName = chosen;
    }
    // Else the component's printer went: it keeps it, shown as unavailable, with its setting, for its return.
}

void TPrinterDefinitionModelPrivate::ReselectPrinter()
{
    selectChosenPrinter(Printer()->printers());
    m_settings->ApplyToDevMode();
}

}  // namespace Vandeck
