#pragma once
// The print system on CUPS: the queues and instances of the CUPS server that the environment names, their
// capabilities (read once per queue and kept until invalidated), default device modes from the queue's
// defaults and the user's lpoptions, and documents rendered to PDF and submitted as CUPS jobs.

#include "backends/cups/cupsconnection_p.h"
#include "backends/cups/cupsjob_p.h"
#include "backends/cups/cupsmodel_p.h"
#include "backends/cups/cupswatcher_p.h"
#include "backends/cups/discovery_p.h"
#include "backends/cups/lpoptions_p.h"
#include "backends/cups/temporaryqueue_p.h"
#include "printing/printsystem.h"

#include <QDeadlineTimer>
#include <QHash>

#include <atomic>
#include <map>
#include <memory>
#include <optional>

namespace Vandeck {

class PrintableFile;

class CupsPrintSystem : public PrintSystem {
public:
    CupsPrintSystem();
    ~CupsPrintSystem() override;

    int platformId() override;
    QList<PrinterEntry> printers() override;
    QString defaultPrinter() override;
    // Read with the queues, and kept current by the watch.
    TPrinterStatus printerStatus(const QString& device) override;
    bool openPrinter(const QString& device) override;
    std::optional<DEVMODE> defaultDevMode(const QString& device, const QString& port) override;
    DriverCapabilities capabilities(const QString& device, const QString& port, const DEVMODE* devMode) override;
    std::unique_ptr<DeviceContext> createContext(const QString& device, const QString& port, const DEVMODE* devMode,
                                                 ContextKind kind) override;

    // The system's own refusal where it was the last failure, else the connection's.
    QString lastError() const override;
    void settleDiscovery(int maxMs) override;
    // Forgets the queues, the lpoptions files and every queue's capabilities.
    void invalidate() override;
    // Starts and stops the watcher of the server's printers and jobs (CupsWatcher).
    void startWatching(PrintSystemListener& listener) override;
    void stopWatching() override;
    // Followed by the watcher, which runs while a job is followed, whether or not the printers are watched.
    std::unique_ptr<JobFollowing> followJob(const TPrintJob& job,
                                            std::function<void(const TJobStatus&)> onChange) override;

    JobOptions jobOptions(const QString& device, const QString& port, const DEVMODE& devMode) override;
    QString fileFormat(const QString& device, const QString& port, const QString& fileName) override;
    int printFile(const QString& device, const QString& port, const DEVMODE& devMode, const QString& fileName,
                  const QString& title, const SendProgress& progress) override;
    // The instance is saved in the user's lpoptions file.
    bool saveInstance(const QString& device, const QString& instance, const DEVMODE& devMode) override;

    // Submits a PDF document as a job; the job's number, or 0 with lastError() saying why.
    int submit(const QString& device, const QString& title, const CupsOptions& options, const QByteArray& pdf);

    CupsOptions savedOptions(const QString& device);

private:
    // The format the queue takes the file in; empty, with lastError() saying why, where it cannot print it.
    QString formatOf(const QString& device, const QString& fileName, const PrintableFile& file);
    // Creates a job on the destination and sends it one document of the format; the job's number, or 0 with
    // lastError() saying why (a job whose document did not arrive whole is cancelled).
    int sendJob(const QString& device, const QString& title, const CupsOptions& options, const QByteArray& format,
                qint64 size, const DocumentPieces& nextPiece, const SendProgress& progress);
    // The options of a file's job: the device mode's, and the turn of its pages.
    static CupsOptions fileJobOptions(const CupsPrinterModel& queueModel, const DEVMODE& devMode,
                                      const CupsOptions& saved);
    // The model of a destination's queue ("name" or "name/instance"), read on first use; nullptr when it
    // cannot be read.
    std::shared_ptr<CupsPrinterModel> model(const QString& device);
    struct Queue {
        QString name;
        QString uri;
        QString deviceUri;
        bool isDefault = false;
        bool temporary = false;  // made by CUPS for a printer found on the network, for as long as it is used
        QueueStamp stamp;
    };
    const QList<Queue>& queues();
    // The queue a destination ("name" or "name/instance") prints on; nullptr where there is none. Names
    // compare as cupsd compares them, without regard to ASCII letter case.
    const Queue* queueNamed(const QString& device);
    // The destination as the printer list spells it (an instance's queue as the server spells it, so
    // "vandeck_laser/Draft" in lpoptions is listed as "Vandeck_Laser/Draft"), so that a name from lpoptions
    // or the environment is found in the list; as it is where the list has no such destination.
    QString asListed(const QString& device);
    // Why the destination's queue is stopped ("" where it is not, or its state cannot be read).
    QString whyStopped(const QString& device);
    const LpOptions& lpOptions();
    // The printers found on the network, looked for from the first list on (while avahi runs); nullptr where
    // the environment says not to look (VANDECK_DISCOVERY=off).
    CupsDiscovery* discovery();
    // Whether a printer found on the network is listed under an installed queue: of its name, or one that
    // prints on its DNS-SD service.
    bool installedAs(const CupsDiscovery::Found& printer);
    // The destination's instances in lpoptions ("name/instance"), spelt with the printer's name as listed.
    QStringList instancesOf(const QString& printer);
    // The printer found on the network that the destination is (its queue, if any, is a temporary one).
    std::optional<CupsDiscovery::Found> foundOnNetwork(const QString& device);
    // Has CUPS make the temporary queue of a printer found on the network; false with lastError() saying why.
    bool makeTemporaryQueue(const QString& device);

    CupsConnection m_connection;
    // A request refused here rather than by the server (a file that cannot be printed, an instance's name),
    // with what the connection had recorded by then.
    struct Refusal {
        QString why;
        quint64 recorded = 0;
    };
    Refusal m_refusal;
    void refuse(const QString& why) { m_refusal = {why, m_connection.recorded()}; }
    std::optional<QList<Queue>> m_queues;
    QHash<QString, TPrinterStatus> m_statuses;  // of each queue, by its name
    std::optional<LpOptions> m_lpOptions;
    QHash<QString, std::shared_ptr<CupsPrinterModel>> m_models;  // read since the list was made
    // The watcher, made on first use.
    CupsWatcher& watcher();
    // What the watcher read: to the listener, and to the jobs' followers.
    void takeReport(const CupsWatcher::Report& report);
    // Ends the watcher where nobody needs it any more.
    void releaseWatcher();
    bool m_reporting = false;  // a report is being told
    std::unique_ptr<CupsWatcher> m_watcher;
    struct Follower {
        int id = 0;
        QString printer;
        std::function<void(const TJobStatus&)> onChange;
    };
    std::map<quint64, Follower> m_followers;
    quint64 m_lastFollower = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // gone with the print system
    std::atomic<PrintSystemListener*> m_listener = nullptr;        // while watching; read by the discovery's thread
    std::unique_ptr<CupsDiscovery> m_discovery;
    bool m_discoveryTried = false;
    QHash<QString, QDeadlineTimer> m_unreachable;  // found printers whose queue CUPS could not make of late
    // The making of the last temporary queue asked for, which goes on after the wait for it ends; it is
    // stopped and its thread joined when another is made, and when the print system ends.
    std::unique_ptr<TemporaryQueue> m_making;
};

}  // namespace Vandeck
