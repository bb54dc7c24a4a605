/*
 * Keeps the printer a program prints on, with its device mode and device context, and drives one
 * document at a time through them. Calls that need the current printer go through printerIndex(),
 * which picks the default when nothing is selected, and setDevice() is where a printer and its
 * device mode are taken over. The context is made on demand from that pair and dropped again by
 * setDevice(). A document runs from beginDoc() through newPage() to endDoc() or abort(), with
 * m_printing guarding the state in between. Failures surface as EPrinter, with the print system's
 * own reason where it gives one.
 */
#include "printing/printer_p.h"

#include "core/sysutils.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Vandeck {

namespace {
QString printingInProgress()
{
    return QCoreApplication::translate("Vandeck", "Printing in progress");
}
}  // namespace

TPrinter::TPrinter(std::shared_ptr<PrintSystem> system) : d(std::make_unique<TPrinterPrivate>(this, std::move(system)))
{
}

// The system must not be null, as it is asked for its platform at once. m_system is declared ahead
// of m_platformId and so is set by then; keep that order in the class. The canvas is bound to *q
// while the printer object's own d is still unset, so nothing may call back into the printer from
// here.
TPrinterPrivate::TPrinterPrivate(TPrinter* q, std::shared_ptr<PrintSystem> system)
    : q(q), m_system(std::move(system)), m_platformId(m_system->platformId()), m_canvas(*q)
{
}

TPrinter::~TPrinter()
{
    // A document still open is abandoned, not delivered, and the after-document hook does not run
    // for it.
    if (d->m_printing)
        d->m_context->abortDoc();
    d->m_context.reset();
    // The block has been held locked since setDevice() took it, so that lock is given back before
    // the memory is freed.
    if (d->m_devMode) {
        MovableMemory::unlock(d->m_devMode);
        MovableMemory::free(d->m_devMode);
    }
}

PrintSystem& TPrinter::printSystem()
{
    return *d->m_system;
}

int TPrinter::platformId() const
{
    return d->m_platformId;
}

QString TPrinter::currentPrinter()
{
    return printers().at(printerIndex());
}

bool TPrinter::chosen() const
{
    return d->m_chosen;
}

bool TPrinter::printing() const
{
    return d->m_printing;
}

TCanvas& TPrinter::canvas()
{
    return d->m_canvas;
}

// Built once and then kept, so an index stays valid: setDevice() appends to the list and nothing
// removes from it. An append can move the entries, though, so copy an entry before calling
// anything that may reach setDevice().
std::vector<TPrinterPrivate::Entry>& TPrinterPrivate::entries()
{
    if (!m_entries) {
        m_entries.emplace();
        const bool nt = m_platformId == VER_PLATFORM_WIN32_NT;
        for (const PrinterEntry& printer : m_system->printers()) {
            if (nt) {
                m_entries->push_back({printer.name, {printer.name, QString(), QString()}});
                continue;
            }
            // One entry for each port: a printer "Laser" with the ports "LPT1:, FILE:" gives
            // "Laser on LPT1:" and "Laser on FILE:". Only the blanks in front of a port are
            // dropped. An empty port list still splits into one empty port, so the printer keeps
            // an entry.
            for (const QString& port : printer.ports.split(u',')) {
                qsizetype blanks = 0;
                while (blanks < port.size() && port[blanks] == u' ')
                    ++blanks;
                const QString trimmed = port.mid(blanks);
                m_entries->push_back(
                    {QStringLiteral("%1 on %2").arg(printer.name, trimmed), {printer.name, QString(), trimmed}});
            }
        }
    }
    return *m_entries;
}

QStringList TPrinter::printers()
{
    QStringList texts;
    for (const auto& entry : d->entries())
        texts.append(entry.text);
    return texts;
}

int TPrinter::defaultPrinterIndex()
{
    // The default comes as comma-separated fields with the device name first, so
    // "Laser,driver,LPT1:" looks for "Laser". Where that printer has several ports, its first
    // entry is taken.
    const QString device = d->m_system->defaultPrinter().section(u',', 0, 0);
    const auto& list = d->entries();
    for (size_t i = 0; i < list.size(); ++i)
        if (!device.isEmpty() && list[i].device.device == device)
            return int(i);
    // CUPS often names no default destination, or one that has since been deleted; the first installed
    // printer then stands in, so a program works wherever any printer is installed.
    return list.empty() ? -1 : 0;
}

void TPrinterPrivate::selectDefaultPrinter()
{
    if (const int index = q->defaultPrinterIndex(); index >= 0) {
        const TPrinterDevice chosen = entries()[size_t(index)].device;  // setDevice may append to the list
        // Taking the default is no choice: a printer held that went away stays refused, and nothing was chosen.
        const QString unavailable = m_unavailable;
        // The 0 drops the device mode held and has the printer's default one built. setDevice()
        // also clears m_unavailable and sets m_chosen, which is why both are put right after it.
        q->setDevice(chosen.device, chosen.driver, chosen.port, 0);
        m_unavailable = unavailable;
        m_chosen = false;
        return;
    }
    // A print server that cannot be reached is the cause to tell, not the want of a default printer.
    const QString why = m_system->lastError();
    throw EPrinter(
        why.isEmpty() ? QCoreApplication::translate("Vandeck", "There is no default printer currently selected") : why);
}

// Not a plain read: with nothing selected it runs setDevice() for the default printer, which
// replaces the device mode and the context, and it raises EPrinter where there is no printer at
// all.
int TPrinter::printerIndex()
{
    if (d->m_index == -1)
        d->selectDefaultPrinter();
    return d->m_index;
}

void TPrinter::setPrinterIndex(int index)
{
    refuseWhilePrinting();
    if (index == -1) {
        d->selectDefaultPrinter();
    } else if (index < 0 || index >= int(d->entries().size())) {
        throw EPrinter(QCoreApplication::translate("Vandeck", "Printer index out of range"));
    } else if (index != d->m_index) {
        // Another printer starts from its own setting: the one held was the last printer's, whose papers and
        // trays it may not have.
        const TPrinterDevice chosen = d->entries()[size_t(index)].device;
        setDevice(chosen.device, chosen.driver, chosen.port, 0);
    } else {
        // The same entry again keeps its device mode, with whatever settings were made in it; only
        // the context is dropped, to be made anew from them.
        d->releaseContext();
    }
    // Set last, over what setDevice() found. For -1 this undoes the index the default was given,
    // so the next read selects again; for an entry it keeps the very one asked for, even if an
    // earlier one has the same device and port.
    d->m_index = index;
    d->m_unavailable.clear();
    d->m_holder = nullptr;  // the program's own choice, which no component's setting replaces
    d->m_chosen = index >= 0;
}

TPrinterDevice TPrinter::deviceAt(int index)
{
    if (index < 0 || index >= int(d->entries().size()))
        throw EPrinter(QCoreApplication::translate("Vandeck", "Printer index out of range"));
    return d->entries()[size_t(index)].device;
}

void TPrinter::getDevice(QString& device, QString& driver, QString& port, HGLOBAL& devMode)
{
    const HGLOBAL held = d->m_devMode;
    const TPrinterDevice& current = d->entries()[size_t(printerIndex())].device;
    device = current.device;
    driver = current.driver;
    port = current.port;
    devMode = held;
}

void TPrinter::setDevice(const QString& device, const QString& driver, const QString& port, HGLOBAL devMode)
{
    refuseWhilePrinting();
    // Passing the handle already held keeps the block and its lock, which hold() relies on after
    // writing into it. Another handle becomes this object's property: the old block is freed here,
    // so the caller must not free the new one or go on using the old.
    if (devMode != d->m_devMode) {
        if (d->m_devMode) {
            MovableMemory::unlock(d->m_devMode);
            MovableMemory::free(d->m_devMode);
        }
        d->m_devMode = devMode;
        if (d->m_devMode)
            MovableMemory::lock(d->m_devMode);
    }
    // An existing context was made for the former printer or settings; handle() makes the next
    // one.
    d->releaseContext();
    d->m_unavailable.clear();
    d->m_chosen = true;
    const bool opened = d->m_system->openPrinter(device);

    auto& list = d->entries();
    d->m_index = -1;
    // Device and port together identify an entry; the driver is not compared. On the first match
    // the loop ends.
    for (size_t i = 0; i < list.size() && d->m_index < 0; ++i)
        if (list[i].device.device == device && list[i].device.port == port)
            d->m_index = int(i);
    if (d->m_index < 0) {
        list.push_back({QStringLiteral("%1 on %2").arg(device, port), {device, driver, port}});
        d->m_index = int(list.size()) - 1;
    }

    // Without an opened printer or a default to copy, m_devMode stays 0. createContext() then
    // passes no settings, and currentSettings() asks for the defaults again.
    if (opened && !d->m_devMode) {
        if (const auto defaults = d->m_system->defaultDevMode(device, port)) {
            d->m_devMode = MovableMemory::allocate(sizeof(DEVMODE));
            std::memcpy(MovableMemory::lock(d->m_devMode), &*defaults, sizeof(DEVMODE));
        }
    }
}

bool TPrinterPrivate::hold(const TPrinterDevice& device, const std::optional<DEVMODE>& settings)
{
    const auto& list = entries();
    const auto listed = std::find_if(list.begin(), list.end(), [&device](const Entry& entry) {
        return entry.device.device == device.device && entry.device.port == device.port;
    });
    if (listed == list.end())
        return false;
    const TPrinterDevice found = listed->device;
    // A block smaller than a DEVMODE cannot take the settings in place, so it counts as not held
    // and a new one is allocated below.
    const bool heldAlready = q->printerIndex() == int(listed - list.begin()) && m_devMode &&
                             MovableMemory::size(m_devMode) >= sizeof(DEVMODE);
    const auto written = [&settings](HGLOBAL block) {
        std::memcpy(MovableMemory::lock(block), &*settings, sizeof(DEVMODE));
        MovableMemory::unlock(block);
        return block;
    };
    // setDevice() would refuse during a document, so at most the block is rewritten. The answer is
    // true even when another listed printer was asked for and nothing changed.
    if (m_printing) {
        if (heldAlready && settings)
            written(m_devMode);
        return true;
    }
    // Without settings the 0 makes setDevice() build the defaults. Otherwise the block is either
    // the one held, which setDevice() recognises and keeps, or a new one that it takes over.
    const HGLOBAL block = !settings ? 0 : written(heldAlready ? m_devMode : MovableMemory::allocate(sizeof(DEVMODE)));
    q->setDevice(found.device, found.driver, found.port, block);
    return true;
}

// Does nothing during a document, because m_context is then the job itself and dropping it would
// lose the pages.
void TPrinterPrivate::releaseContext()
{
    if (!m_printing)
        m_context.reset();
}

std::unique_ptr<DeviceContext> TPrinterPrivate::createContext(ContextKind kind)
{
    const TPrinterDevice current = entries()[size_t(q->printerIndex())].device;
    // The block is passed only if it is large enough to be read as a DEVMODE; otherwise the print
    // system gets a null pointer. The unlock comes before the failure check, so raising EPrinter
    // leaves no extra lock behind.
    void* block =
        m_devMode && MovableMemory::size(m_devMode) >= sizeof(DEVMODE) ? MovableMemory::lock(m_devMode) : nullptr;
    auto context = m_system->createContext(current.device, current.port, static_cast<DEVMODE*>(block), kind);
    if (block)
        MovableMemory::unlock(m_devMode);
    if (!context)
        throw EPrinter(systemReason(QCoreApplication::translate("Vandeck", "Printer selected is not valid")));
    return context;
}

// The context stays the printer's property. A pointer got here goes bad with the next setDevice(),
// beginDoc(), endDoc() or abort(), so ask again instead of keeping it.
DeviceContext* TPrinter::handle()
{
    if (!d->m_context)
        d->m_context = d->createContext(ContextKind::Information);
    return d->m_context.get();
}

void TPrinter::refuseWhilePrinting() const
{
    if (d->m_printing)
        throw EPrinter(printingInProgress());
}

void TPrinter::refuseWhileUnavailable() const
{
    if (!d->m_unavailable.isEmpty())
        throw EPrinter(d->m_unavailable);
}

// Guards the calls that use m_context without a null check: m_printing is set only once beginDoc()
// has stored a started context, and is cleared before that context is dropped.
void TPrinterPrivate::requirePrinting() const
{
    if (!m_printing)
        throw EPrinter(QCoreApplication::translate("Vandeck", "Printer is not currently printing"));
}

// Returns copies, so the result stays good if the entry list grows or the block is replaced. A
// block too small for a DEVMODE is passed over in favour of the printer's defaults.
std::pair<TPrinterDevice, DEVMODE> TPrinterPrivate::currentSettings()
{
    const TPrinterDevice current = entries()[size_t(q->printerIndex())].device;
    if (m_devMode && MovableMemory::size(m_devMode) >= sizeof(DEVMODE)) {
        DEVMODE settings;
        std::memcpy(&settings, MovableMemory::lock(m_devMode), sizeof(DEVMODE));
        MovableMemory::unlock(m_devMode);
        return {current, settings};
    }
    if (const auto defaults = m_system->defaultDevMode(current.device, current.port))
        return {current, *defaults};
    throw EPrinter(systemReason(QCoreApplication::translate("Vandeck", "Printer selected is not valid")));
}

QString TPrinterPrivate::systemReason(const QString& otherwise) const
{
    const QString why = m_system->lastError();
    return why.isEmpty() ? otherwise : why;
}

JobOptions TPrinter::jobOptions()
{
    const auto [device, settings] = d->currentSettings();
    JobOptions options = d->m_system->jobOptions(device.device, device.port, settings);
    if (options.isEmpty())
        throw EPrinter(d->systemReason(
            QCoreApplication::translate("Vandeck", "The print system does not tell the options of a job on %1")
                .arg(device.device)));
    return options;
}

QString TPrinter::fileFormat(const QString& fileName)
{
    const TPrinterDevice device = d->entries()[size_t(printerIndex())].device;
    const QString format = d->m_system->fileFormat(device.device, device.port, fileName);
    if (format.isEmpty())
        throw EPrinter(d->systemReason(
            QCoreApplication::translate("Vandeck", "The print system cannot print files such as %1").arg(fileName)));
    return format;
}

// Goes straight to the print system without the canvas, a context or the document hooks. A job
// number of 0 or below means failure, and lastJob() then still answers the job before.
int TPrinter::printFile(const QString& fileName, const QString& title, const SendProgress& progress)
{
    refuseWhilePrinting();
    refuseWhileUnavailable();
    const auto [device, settings] = d->currentSettings();
    const int job = d->m_system->printFile(device.device, device.port, settings, fileName, title, progress);
    if (job <= 0)
        throw EPrinter(d->systemReason(
            QCoreApplication::translate("Vandeck", "The print system cannot print files such as %1").arg(fileName)));
    d->m_lastJob = TPrintJob(device.device, job);
    return job;
}

TPrintJob TPrinter::lastJob() const
{
    return d->m_lastJob;
}

void TPrinter::saveInstance(const QString& instance)
{
    const auto [device, settings] = d->currentSettings();
    if (!d->m_system->saveInstance(device.device, instance, settings))
        throw EPrinter(
            d->systemReason(QCoreApplication::translate("Vandeck", "The print system keeps no printer instances")));
}

namespace {
// One hook for the whole process, shared by all printer objects; setting another replaces it. As a
// local static it is constructed on first use, so it can be set even while other statics are being
// initialised.
std::function<void()>& beforeDocument()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& afterDocument()
{
    static std::function<void()> hook;
    return hook;
}

void documentEnded()
{
    if (afterDocument())
        afterDocument()();
}
}  // namespace

void setBeforeDocument(std::function<void()> hook)
{
    beforeDocument() = std::move(hook);
}

void setAfterDocument(std::function<void()> hook)
{
    afterDocument() = std::move(hook);
}

QString TPrinter::title() const
{
    return d->m_title;
}

void TPrinter::setTitle(const QString& title)
{
    d->m_title = title;
}

void TPrinter::beginDoc()
{
    refuseWhilePrinting();
    // The hook may hand over another printer or setting, so it runs before the unavailable check,
    // which setDevice() can lift, and before the context is made from what is then held.
    if (beforeDocument())
        beforeDocument()();
    refuseWhileUnavailable();
    d->releaseContext();
    auto context = d->createContext(ContextKind::Document);
    // The context stays local until both calls succeed, so a failure leaves the printer idle and
    // ready for another try. The reason is read before abortDoc(), which might change it.
    if (!context->startDoc(d->m_title) || !context->startPage()) {
        const QString why = context->lastError();
        context->abortDoc();
        throw EPrinter(why.isEmpty() ? QCoreApplication::translate("Vandeck", "Printer selected is not valid") : why);
    }
    d->m_context = std::move(context);
    d->m_printing = true;
    d->m_canvas.refresh();
}

TPrintJob TPrinter::endDoc()
{
    d->requirePrinting();
    d->m_context->endPage();
    const bool delivered = d->m_context->endDoc();
    // The reason and the job number come from the context and must be read before it is dropped.
    const QString why = d->m_context->lastError();
    const TPrintJob job(d->entries()[size_t(printerIndex())].device.device, d->m_context->jobId());
    // The printer is idle again before the canvas and the hook hear of the end, so the hook may
    // already set another device. EPrinter is raised only after that, so a failed delivery leaves
    // nothing half open and lastJob() unchanged.
    d->m_printing = false;
    d->m_context.reset();
    d->m_canvas.jobEnded();
    documentEnded();
    if (!delivered)
        throw EPrinter(why.isEmpty() ? QCoreApplication::translate("Vandeck", "The document could not be printed")
                                     : why);
    d->m_lastJob = job;
    return job;
}

void TPrinter::newPage()
{
    d->requirePrinting();
    d->m_context->endPage();
    const bool begun = d->m_context->startPage();
    d->m_canvas.refresh();
    // The document is still open when this is raised: m_printing stays true, and the caller has to
    // end it with abort() or endDoc().
    if (!begun) {
        const QString why = d->m_context->lastError();
        throw EPrinter(why.isEmpty() ? QCoreApplication::translate("Vandeck", "The next page could not be begun")
                                     : why);
    }
}

void TPrinter::abort()
{
    d->requirePrinting();
    d->m_context->abortDoc();
    d->m_printing = false;
    d->m_context.reset();
    d->m_canvas.jobEnded();
    documentEnded();
}

namespace {
std::unique_ptr<TPrinter>& globalPrinter()
{
    static std::unique_ptr<TPrinter> printer;
    return printer;
}
}  // namespace

TPrinter* Printer()
{
    auto& printer = globalPrinter();
    if (!printer) {
        printer = std::make_unique<TPrinter>();
        // The printer object goes with the application object, while the rest of Qt is still there.
        static const bool registered = [] {
            // Registered once, however often the printer is created anew. Dropping the pointer
            // that SetPrinter() returns is what deletes the object.
            qAddPostRoutine([] { SetPrinter(nullptr); });
            return true;
        }();
        Q_UNUSED(registered);
    }
    return printer.get();
}

// The caller owns what comes back. Ignoring the result destroys the former printer, and with it
// any document it was still printing.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer)
{
    std::swap(globalPrinter(), printer);
    return printer;
}

}  // namespace Vandeck
