#pragma once
// The interface to a print system: what the printer object needs of the machine's printers and their
// drivers. The simulated print system (backends/sim) and the CUPS one implement it.

#include <vandeck/printing/devmode.h>
#include <vandeck/printing/printerstatus.h>
#include <vandeck/printing/printjob.h>
#include <vandeck/vandeck_export.h>

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace Vandeck {

// The platform identifier that makes printer-list entries plain printer names; with any other identifier an
// entry is "<printer> on <port>", one for each of the printer's ports.
inline constexpr int VER_PLATFORM_WIN32_NT = 2;

struct VANDECK_EXPORT PrinterEntry {
    QString name;
    QString ports;  // comma-separated; used where the platform is not NT
};

// The capability queries a driver answers.
enum class DeviceCapability { Bins, BinNames, Papers, PaperSize, PaperNames, EnumResolutions };

// A driver's answers to all capability queries for one printer. Sizes are in tenths of a millimetre,
// resolutions in dots per inch (x, y). A query that fails answers -1; one that has nothing answers 0.
struct VANDECK_EXPORT DriverCapabilities {
    std::vector<uint16_t> binIds;
    QStringList binNames;
    std::vector<uint16_t> paperIds;
    std::vector<QPoint> paperSizes;
    QStringList paperNames;
    std::vector<QPoint> resolutions;
    // Each bin's and paper's name that stays the same in every language (a keyword of the print system), one
    // per entry where the system has them; empty where it has none.
    QStringList binKeys;
    QStringList paperKeys;
    // The sizes a custom paper may have, width x length in tenths of a millimetre; empty where the driver does
    // not say.
    QSize customMinimum;
    QSize customMaximum;
    std::array<bool, 6> failed{};  // indexed by DeviceCapability

    // What the query answers: the number of entries, or -1 when it failed.
    int result(DeviceCapability query) const;
};

// A device context: an information context that only answers questions, or a document context that prints.
class VANDECK_EXPORT DeviceContext {
public:
    virtual ~DeviceContext();
    virtual bool startDoc(const QString& title) = 0;
    virtual bool startPage() = 0;
    virtual bool endPage() = 0;
    virtual bool endDoc() = 0;
    virtual void abortDoc() = 0;
    // Takes new settings for the pages that follow; false when the driver cannot change them here.
    virtual bool reset(const DEVMODE& devMode) = 0;
    // The painter of the page being printed; nullptr outside a page and on an information context.
    virtual QPainter* painter() = 0;
    // Why the last operation failed, where the print system can tell.
    virtual QString lastError() const { return QString(); }
    // The number of the job endDoc sent; 0 where none was sent, or the system numbers no jobs.
    virtual int jobId() const { return 0; }
    // The resolution of the context's device units.
    virtual int dotsPerInch() const = 0;
    // The page of the settings in force: the paper turned for landscape, with the printer's margins as its
    // margins and minimum margins. Device units count from the paper's corner, margins included.
    virtual QPageLayout pageLayout() const = 0;
    // Where the page being printed lies on the sheet: from the page's device units to the sheet's. A context
    // that lays landscape pages on the sheet itself turns them a quarter to the left (the page's top along
    // the sheet's left edge), as IPP turns a landscape page; none by default.
    virtual QTransform pageTransform() const { return QTransform(); }
};

enum class ContextKind { Information, Document };

// A job's options in the print system's own terms (CUPS option names and values), in the order they are sent.
using JobOptions = QList<QPair<QString, QString>>;
// Learns of a file's bytes sent so far and its size.
using SendProgress = std::function<void(qint64 sent, qint64 size)>;

// Learns of a print system's changes while the system watches. The program has one (the notifications).
class VANDECK_EXPORT PrintSystemListener {
public:
    virtual ~PrintSystemListener();
    // Printers were added, deleted or changed, or another printer became the default. Called from any thread.
    virtual void printersChanged() = 0;
    // Jobs came or went: how many wait on each queue, by its name. Called on the application's thread.
    virtual void jobCountsChanged(const QHash<QString, int>& counts) = 0;
    // The status of these printers changed (their state, reasons, message or supplies). Called on the
    // application's thread.
    virtual void printerStatusChanged(const QStringList& printers) = 0;
};

// A job being followed; dropping it ends the following, after which nothing more is reported.
class VANDECK_EXPORT JobFollowing {
public:
    virtual ~JobFollowing();
};

class VANDECK_EXPORT PrintSystem {
public:
    virtual ~PrintSystem();
    virtual int platformId() = 0;
    virtual QList<PrinterEntry> printers() = 0;
    // The default printer's name; empty when the system names none.
    virtual QString defaultPrinter() = 0;
    // The printer's status as the system last heard it (with its printer list, or from its watch); unknown
    // where it cannot tell. Asks the system nothing the printer list does not.
    virtual TPrinterStatus printerStatus(const QString& device);
    virtual bool openPrinter(const QString& device) = 0;
    // The printer's default settings; nullopt when the driver cannot supply them.
    virtual std::optional<DEVMODE> defaultDevMode(const QString& device, const QString& port) = 0;
    // devMode is nullptr when the caller has none, and the driver answers with its defaults.
    virtual DriverCapabilities capabilities(const QString& device, const QString& port, const DEVMODE* devMode) = 0;
    // A context with the given settings (the driver's defaults where devMode is nullptr); nullptr when no
    // context can be made for the printer.
    virtual std::unique_ptr<DeviceContext> createContext(const QString& device, const QString& port,
                                                         const DEVMODE* devMode, ContextKind kind) = 0;
    // The options a job on the printer carries for the settings, as the system sends them with a file; empty
    // where the system has none or cannot tell (lastError() then says why).
    virtual JobOptions jobOptions(const QString& device, const QString& port, const DEVMODE& devMode);
    // The format a file would be printed in on the printer: its MIME type, or the nearest more general one the
    // printer takes (a C source goes as plain text). Empty, with lastError() saying why, where the file cannot
    // be printed there: there is no such file, it is a folder or empty, or the printer takes no type of it.
    virtual QString fileFormat(const QString& device, const QString& port, const QString& fileName);
    // Prints a file as it stands (PDF, PostScript, plain text, an image: what the system converts for the
    // printer) with the settings, as one job called title; the job's number, or 0 with lastError() saying why
    // (a file that fileFormat refuses is refused before anything is sent). progress, where given, follows the
    // sending.
    virtual int printFile(const QString& device, const QString& port, const DEVMODE& devMode, const QString& fileName,
                          const QString& title, const SendProgress& progress);
    // Keeps the settings as a named instance of the printer ("device/instance"), which every program of the
    // user then offers as a printer of its own; false, with lastError() saying why, where it cannot.
    virtual bool saveInstance(const QString& device, const QString& instance, const DEVMODE& devMode);
    // Why the last request to the system failed (a print server that cannot be reached, say); empty when
    // nothing failed or the system cannot tell.
    virtual QString lastError() const { return QString(); }

    // Waits, at most maxMs, until the printers found on the network so far are listed too (for a program that
    // shows the list once, such as a command-line tool); a program with a window learns of them through the
    // configuration notification instead, and never needs to wait.
    virtual void settleDiscovery(int maxMs);
    // Follows a job of this program: onChange is called on the application's thread with its status, once
    // it is known and at every change, until the following returned is dropped. nullptr where the system
    // cannot follow jobs.
    virtual std::unique_ptr<JobFollowing> followJob(const TPrintJob& job,
                                                    std::function<void(const TJobStatus&)> onChange);
    // Forgets what was read of the printers, so the next question reads it again.
    virtual void invalidate() {}
    // Watches the system for changes of its printers and jobs and reports them to listener, which outlives
    // the watch, until stopped. A system that cannot watch reports nothing.
    virtual void startWatching(PrintSystemListener& listener) { Q_UNUSED(listener); }
    virtual void stopWatching() {}
};

// The print system that new printer objects use: CUPS unless another one was installed.
VANDECK_EXPORT std::shared_ptr<PrintSystem> currentPrintSystem();
VANDECK_EXPORT void setCurrentPrintSystem(std::shared_ptr<PrintSystem> system);

}  // namespace Vandeck
