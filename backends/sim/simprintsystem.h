#pragma once
// A simulated print system, described by a fixture: printers with their ports, bins, papers and resolutions,
// default device modes, whether their contexts take new settings in a job, and injected driver failures.
// It records every document printed on it, page by page, with the device mode each page was printed with.
// Application developers can test their printing code on it without a print server.

#include <vandeck/printing/printsystem.h>
#include <vandeck/vandeck_export.h>

#include <QPicture>

#include <memory>
#include <vector>

namespace Vandeck {

class SimulatedPrintSystemPrivate;

struct VANDECK_EXPORT SimBin {
    uint16_t id = 0;
    QString name;
    QString key{};  // the same in every language; empty: the driver has none
};

struct VANDECK_EXPORT SimPaper {
    uint16_t id = 0;
    QString name;
    int width = 0;   // tenths of a millimetre
    int length = 0;  // tenths of a millimetre
    int margin = 0;  // tenths of a millimetre on each edge that the printer cannot print on
    QString key{};   // the same in every language; empty: the driver has none
};

struct VANDECK_EXPORT SimPrinter {
    QString name;
    QString ports = QStringLiteral("LPT1:");
    std::vector<SimBin> bins;
    std::vector<SimPaper> papers;
    std::vector<QPoint> resolutions;
    QSize customMinimum;  // tenths of a millimetre; empty: the driver does not say
    QSize customMaximum;
    DEVMODE defaults;
    bool hasDevMode = true;                // false: the driver cannot supply a device mode
    bool opens = true;                     // false: the printer cannot be opened
    bool hasContext = true;                // false: no device context can be made
    bool resetsContext = true;             // false: an information context never takes new settings
    bool resetsDuringJob = true;           // false: a document's context never takes new settings
    std::array<bool, 6> failingQueries{};  // capability queries that answer -1, by DeviceCapability
    TPrinterStatus status{3, true, {}};    // idle and accepting jobs
};

struct VANDECK_EXPORT SimFixture {
    int platformId = VER_PLATFORM_WIN32_NT;
    QString defaultPrinter;
    std::vector<SimPrinter> printers;
};

struct VANDECK_EXPORT SimPage {
    DEVMODE devMode;
    QPicture picture;
};

struct VANDECK_EXPORT SimDocument {
    QString printer;
    QString title;
    std::vector<SimPage> pages;
    bool finished = false;
    bool aborted = false;
};

// How often the drivers were asked, for tests that check work is not repeated.
struct VANDECK_EXPORT SimCounters {
    int defaultDevMode = 0;
    int capabilities = 0;
    int resets = 0;
};

class VANDECK_EXPORT SimulatedPrintSystem : public PrintSystem {
public:
    explicit SimulatedPrintSystem(SimFixture fixture);
    ~SimulatedPrintSystem() override;

    // The fixture may be changed at any time: printers come and go as on a real system.
    SimFixture& fixture();
    const std::vector<SimDocument>& documents() const;
    const SimCounters& counters() const;

    int platformId() override;
    QList<PrinterEntry> printers() override;
    QString defaultPrinter() override;
    TPrinterStatus printerStatus(const QString& device) override;
    std::unique_ptr<JobFollowing> followJob(const TPrintJob& job,
                                            std::function<void(const TJobStatus&)> onChange) override;
    bool openPrinter(const QString& device) override;
    std::optional<DEVMODE> defaultDevMode(const QString& device, const QString& port) override;
    DriverCapabilities capabilities(const QString& device, const QString& port, const DEVMODE* devMode) override;
    std::unique_ptr<DeviceContext> createContext(const QString& device, const QString& port, const DEVMODE* devMode,
                                                 ContextKind kind) override;

private:
    std::unique_ptr<SimulatedPrintSystemPrivate> d;
};

}  // namespace Vandeck
