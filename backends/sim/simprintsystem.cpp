/*
 * Plays a print system in memory from a fixture, and journals what is printed. Queries look the
 * printer up by name at each call, so a changed fixture shows in the next answer. createContext()
 * gives a SimContext that copies the printer's settings but refers to the private object, which
 * must therefore outlive it. A document runs through startDoc(), then startPage() and endPage()
 * for each page, then endDoc() or abortDoc(); followJob() reads the outcome from the journal.
 */
#include "backends/sim/simprintsystem.h"

#include "printing/pagelayout_p.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace Vandeck {

// The fixture, and the journal of what was printed on it.
class SimulatedPrintSystemPrivate {
public:
    explicit SimulatedPrintSystemPrivate(SimFixture fixture) : fixture(std::move(fixture)) {}
    const SimPrinter* find(const QString& device) const;

    SimFixture fixture;
    // Entries are only appended, so an index stays valid for good and can serve as a job number.
    std::vector<SimDocument> documents;
    SimCounters counters;
};

// A context on a simulated printer. A document context appends its document to the print system's journal
// and records each page with the device mode in force when the page started.
class SimContext : public DeviceContext {
public:
    // The kind picks which of the printer's two reset switches applies. Papers are copied, so
    // later fixture changes do not reach a context already made.
    SimContext(SimulatedPrintSystemPrivate& system, const SimPrinter& printer, const DEVMODE& devMode, ContextKind kind)
        : m_system(system), m_printer(printer.name), m_papers(printer.papers),
          m_resets(kind == ContextKind::Document ? printer.resetsDuringJob : printer.resetsContext), m_devMode(devMode),
          m_kind(kind)
    {
    }

    bool startDoc(const QString& title) override
    {
        // An information context is refused here, so its m_document stays -1 and its page calls
        // fail too.
        if (m_kind != ContextKind::Document || m_document >= 0)
            return false;
        m_system.documents.push_back(SimDocument{m_printer, title, {}, false, false});
        m_document = int(m_system.documents.size()) - 1;
        return true;
    }

    bool startPage() override
    {
        // A page still being painted bars the next one: growing the vector could move the picture
        // the painter is drawing into.
        if (m_document < 0 || m_painter.isActive())
            return false;
        auto& pages = document().pages;
        // The page takes a copy of the device mode, so a later reset() leaves it as it was.
        pages.push_back(SimPage{m_devMode, QPicture()});
        if (!m_painter.begin(&pages.back().picture))
            return false;
        // The page has the paper's size in device units, as on a real printer.
        pages.back().picture.setBoundingRect(QRect(QPoint(0, 0), pageSize()));
        return true;
    }

    bool endPage() override { return m_painter.isActive() && m_painter.end(); }

    bool endDoc() override
    {
        if (m_document < 0)
            return false;
        // A page left open is closed here, so that its picture is complete before the document is
        // marked finished.
        if (m_painter.isActive())
            m_painter.end();
        document().finished = true;
        // The number is taken before the index is cleared. Aborted documents count as well: if the
        // first was aborted, the second gets 2.
        m_jobId = m_document + 1;
        m_document = -1;
        return true;
    }

    // A document's job number is its place in the journal, from 1.
    int jobId() const override { return m_jobId; }

    void abortDoc() override
    {
        if (m_document < 0)
            return;
        if (m_painter.isActive())
            m_painter.end();
        document().aborted = true;
        m_document = -1;
    }

    bool reset(const DEVMODE& devMode) override
    {
        // Refused resets are counted too.
        ++m_system.counters.resets;
        if (!m_resets)
            return false;
        m_devMode = devMode;
        return true;
    }

    QPainter* painter() override { return m_painter.isActive() ? &m_painter : nullptr; }

    // A simulated printer prints at its resolution setting, or at 300 dpi for a quality preset.
    int dotsPerInch() const override { return m_devMode.dmPrintQuality > 0 ? m_devMode.dmPrintQuality : 300; }

    QPageLayout pageLayout() const override
    {
        const SimPaper paper = this->paper();
        // Tenths of a millimetre become millimetres. The paper goes in unturned, with its
        // orientation beside it, whereas pageSize() turns it itself.
        const double margin = paper.margin / 10.0;
        return pageLayoutOf(QSizeF(paper.width, paper.length) / 10.0, m_devMode.dmOrientation,
                            QMarginsF(margin, margin, margin, margin));
    }

private:
    int m_jobId = 0;
    SimDocument& document() { return m_system.documents[size_t(m_document)]; }

    // The device mode's paper (its custom size for the user-defined one); empty for a paper the printer does
    // not list.
    SimPaper paper() const
    {
        // Tested before the list, so the device mode's own size wins; its margin stays 0.
        if (m_devMode.dmPaperSize == DMPAPER_USER)
            return SimPaper{DMPAPER_USER, QString(), m_devMode.dmPaperWidth, m_devMode.dmPaperLength};
        for (const SimPaper& paper : m_papers)
            if (paper.id == idOfField(m_devMode.dmPaperSize))
                return paper;
        return SimPaper{};
    }

    // The size of the paper in device units, turned for landscape, as on a real printer.
    QSize pageSize() const
    {
        const SimPaper paper = this->paper();
        QSize tenths(paper.width, paper.length);
        if (m_devMode.dmOrientation == DMORIENT_LANDSCAPE)
            tenths.transpose();
        // An inch is 254 tenths of a millimetre: at 300 dpi, 2100 by 2970 gives 2480 by 3508 dots.
        const auto dots = [this](int tenthsOfMm) { return qRound(tenthsOfMm * dotsPerInch() / 254.0); };
        return QSize(dots(tenths.width()), dots(tenths.height()));
    }

    SimulatedPrintSystemPrivate& m_system;
    QString m_printer;
    std::vector<SimPaper> m_papers;
    bool m_resets;
    DEVMODE m_devMode;
    ContextKind m_kind;
    // An index and not a pointer, since another context's startDoc() may move the journal's
    // entries.
    int m_document = -1;  // index into the journal while a document is open
    QPainter m_painter;
};

SimulatedPrintSystem::SimulatedPrintSystem(SimFixture fixture)
    : d(std::make_unique<SimulatedPrintSystemPrivate>(std::move(fixture)))
{
}

// Defined here, where the private class is complete, as the unique_ptr needs to delete it.
SimulatedPrintSystem::~SimulatedPrintSystem() = default;

SimFixture& SimulatedPrintSystem::fixture()
{
    return d->fixture;
}

// This is the live journal: a reference to one of its documents may not outlast the next
// startDoc().
const std::vector<SimDocument>& SimulatedPrintSystem::documents() const
{
    return d->documents;
}

const SimCounters& SimulatedPrintSystem::counters() const
{
    return d->counters;
}

// The first printer of that name wins. The pointer leads into the fixture's vector, so it is used
// within one call and not kept.
const SimPrinter* SimulatedPrintSystemPrivate::find(const QString& device) const
{
    for (const SimPrinter& printer : fixture.printers)
        if (printer.name == device)
            return &printer;
    return nullptr;
}

int SimulatedPrintSystem::platformId()
{
    return d->fixture.platformId;
}

// A journal's document is done as it is recorded: its follower learns how it ended once the event loop runs.
std::unique_ptr<JobFollowing> SimulatedPrintSystem::followJob(const TPrintJob& job,
                                                              std::function<void(const TJobStatus&)> onChange)
{
    // Job 1 is entry 0. For an id of 0 the index wraps round, but the next test refuses it before
    // use.
    const size_t index = size_t(job.id() - 1);
    if (job.id() <= 0 || index >= d->documents.size())
        return nullptr;
    const SimDocument& document = d->documents[index];
    // The status is fixed at the time of the call: a document still open is reported once, as 5,
    // and its later end is not.
    const TJobStatus status(document.finished ? 9 : document.aborted ? 8 : 5, {});
    struct SimJobFollowing final : JobFollowing {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    // The timer holds only a weak reference to the flag, so destroying the returned object before
    // the event loop runs cancels the callback.
    auto following = std::make_unique<SimJobFollowing>();
    QTimer::singleShot(0, [alive = std::weak_ptr<bool>(following->alive), onChange, status] {
        if (!alive.expired())
            onChange(status);
    });
    return following;
}

TPrinterStatus SimulatedPrintSystem::printerStatus(const QString& device)
{
    const SimPrinter* printer = d->find(device);
    return printer ? printer->status : TPrinterStatus();
}

QList<PrinterEntry> SimulatedPrintSystem::printers()
{
    QList<PrinterEntry> entries;
    for (const SimPrinter& printer : d->fixture.printers)
        entries.append({printer.name, printer.ports});
    return entries;
}

QString SimulatedPrintSystem::defaultPrinter()
{
    return d->fixture.defaultPrinter;
}

bool SimulatedPrintSystem::openPrinter(const QString& device)
{
    const SimPrinter* printer = d->find(device);
    return printer && printer->opens;
}

std::optional<DEVMODE> SimulatedPrintSystem::defaultDevMode(const QString& device, const QString&)
{
    // Counted before the lookup, so that queries which fail are included.
    ++d->counters.defaultDevMode;
    const SimPrinter* printer = d->find(device);
    if (!printer || !printer->hasDevMode)
        return std::nullopt;
    return printer->defaults;
}

DriverCapabilities SimulatedPrintSystem::capabilities(const QString& device, const QString&, const DEVMODE*)
{
    ++d->counters.capabilities;
    DriverCapabilities caps;
    const SimPrinter* printer = d->find(device);
    if (!printer) {
        // An unknown printer fails every query, and its lists stay empty.
        caps.failed.fill(true);
        return caps;
    }
    // One entry with a key is enough for the whole list to be given keys, empty ones included,
    // which keeps them in step with the ids. Of three bins with only the second keyed, the keys
    // are "", its key, "".
    const auto keyed = [](const auto& entries) {
        return std::any_of(entries.begin(), entries.end(), [](const auto& e) { return !e.key.isEmpty(); });
    };
    for (const SimBin& bin : printer->bins) {
        caps.binIds.push_back(bin.id);
        caps.binNames.append(bin.name);
        if (keyed(printer->bins))
            caps.binKeys.append(bin.key);
    }
    for (const SimPaper& paper : printer->papers) {
        caps.paperIds.push_back(paper.id);
        caps.paperNames.append(paper.name);
        caps.paperSizes.emplace_back(paper.width, paper.length);
        if (keyed(printer->papers))
            caps.paperKeys.append(paper.key);
    }
    caps.customMinimum = printer->customMinimum;
    caps.customMaximum = printer->customMaximum;
    caps.resolutions = printer->resolutions;
    // Injected failures only set flags: the lists above are filled all the same.
    caps.failed = printer->failingQueries;
    return caps;
}

std::unique_ptr<DeviceContext> SimulatedPrintSystem::createContext(const QString& device, const QString&,
                                                                   const DEVMODE* devMode, ContextKind kind)
{
    const SimPrinter* printer = d->find(device);
    if (!printer || !printer->hasContext)
        return nullptr;
    // Without a device mode the context starts from the printer's defaults.
    return std::make_unique<SimContext>(*d, *printer, devMode ? *devMode : printer->defaults, kind);
}

}  // namespace Vandeck
