#include "backends/cups/cupswatcher_p.h"

#include "backends/cups/cupsconnection_p.h"
#include "backends/cups/cupsstatus_p.h"
#include "backends/cups/jobfollowing_p.h"
#include "backends/cups/lpoptions_p.h"
#include "core/logging_p.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace Vandeck {

// Wakes the watcher's thread before its time: an announcement of the server, a job the program sent, or
// the watch ending. Wakes that come while the thread is busy are kept for its next wait.
class Wakeup {
public:
    void wake(bool ownJob = false)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_woken = true;
            m_ownJob = m_ownJob || ownJob;
        }
        m_condition.notify_one();
    }
    // Whether the program sent a job since the last call.
    bool takeOwnJob()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_ownJob, false);
    }
    // Waits up to ms milliseconds; true when woken.
    bool waitFor(int ms)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool woken = m_condition.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_woken; });
        m_woken = false;
        return woken;
    }
    // Ends the watch: the thread stops at its next look.
    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        wake();
    }
    bool stopped()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_stopped;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_woken = false;
    bool m_stopped = false;
    bool m_ownJob = false;
};

namespace {

// The attributes of one event that tell of a job: its number and state, and its printer's state.
struct Event {
    QString name;
    JobReport job;
    CupsStatusReader printer;

    void read(ipp_attribute_t* a)
    {
        const char* name = ippGetName(a);
        if (std::strcmp(name, "notify-job-id") == 0) {
            job.id = ippGetInteger(a, 0);
        } else if (std::strcmp(name, "job-state") == 0) {
            job.state = ippGetInteger(a, 0);
        } else if (std::strcmp(name, "job-state-reasons") == 0) {
            for (int i = 0; i < ippGetCount(a); ++i)
                job.reasons.append(QString::fromUtf8(ippGetString(a, i, nullptr)));
        } else if (std::strcmp(name, "printer-name") == 0) {
            job.queue = QString::fromUtf8(ippGetString(a, 0, nullptr));
        } else {
            printer.read(a);
        }
    }

    // What a follower learns: the event's state, and where the job ended, what the server says of its end
    // (the event does not carry the message), with the printer's state as the event found it.
    JobReport followed(CupsConnection& connection) const
    {
        JobReport report = job;
        if (job.state >= IPP_JSTATE_CANCELED) {
            const JobReport asked = askAboutJob(connection, job.id);
            if (asked.state) {
                report = asked;
                report.queue = job.queue;
            }
        }
        if (printer.hasState())
            report.printer = printer.status();
        return report;
    }
};

// What one request tells of the server's printers.
struct ServerPrinters {
    QString serverDefault;
    QHash<QString, int> jobCounts;
    QHash<QString, TPrinterStatus> statuses;
};

constexpr int leaseSeconds = 60;
constexpr int maxSubscriptionDelayMs = 60000;
// Where the server announces its changes on the system bus, it is still asked this often, in case an
// announcement went astray.
constexpr int safetyPollMs = 30000;
// A connection is kept through sleeps up to this long, and closed for longer ones.
constexpr int keepConnectionMs = 2000;
// After the program sent a job, a remote server is polled closely for this long while jobs wait.
constexpr int ownJobWindowMs = 60000;
// A server's notify-get-interval is followed up to this (cupsd asks for a minute).
constexpr int maxServerPaceMs = 300000;

// cupsd announces another server default printer (lpadmin -d) only as a state change of the two printers.
const char* const watchedEvents[] = {"printer-added",         "printer-deleted",        "printer-modified",
                                     "printer-state-changed", "printer-config-changed", "job-created",
                                     "job-completed",         "job-state-changed",      "job-stopped"};

QByteArray serverUri()
{
    char uri[1024];
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, cupsServer(), ippPort(), "/");
    return uri;
}

ipp_t* newRequest(ipp_op_t operation)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, serverUri().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// The polling side, on the watcher's thread. Everything it reports goes to the user-interface thread.
class Poller {
public:
    Poller(std::function<void()> printersChanged, std::shared_ptr<CupsWatcher::ReportHandler> report,
           std::shared_ptr<FollowedJobs> followed, bool outOfTouch)
        : m_printersChanged(std::move(printersChanged)), m_report(std::move(report)), m_followed(std::move(followed)),
          m_outOfTouch(outOfTouch), m_remote(!SpoolerSignals::serverIsLocal())
    {
    }

    ~Poller()
    {
        if (m_subscription) {
            ipp_t* request = newRequest(IPP_OP_CANCEL_SUBSCRIPTION);
            ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", m_subscription);
            ippDelete(m_connection.request(request, "/"));
        }
    }

    void abandonWhen(std::function<bool()> abandoned) { m_connection.abandonWhen(std::move(abandoned)); }

    // The program has sent a job: its count is followed closely for a while.
    void ownJobSent() { m_ownJobWindow.setRemainingTime(ownJobWindowMs); }

    // Asks the server what happened since the last poll and reports it; true when something did.
    bool poll()
    {
        if (!m_subscription) {
            if (!m_nextSubscription.hasExpired())
                return false;
            if (!subscribe()) {
                m_outOfTouch = true;
                backOff();
                return false;
            }
            m_refusals = 0;
            // Back in touch with the server (it came up, or restarted): its printers may be others now, and
            // the jobs followed may have changed unannounced.
            if (std::exchange(m_outOfTouch, false)) {
                m_printersChanged();
                m_followed->askAllAgain();
            }
        }
        if (m_renewal.hasExpired())
            renew();
        if (!m_subscription)
            return false;
        ipp_t* request = newRequest(IPP_OP_GET_NOTIFICATIONS);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", m_subscription);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", m_sequence + 1);
        ippAddBoolean(request, IPP_TAG_OPERATION, "notify-wait", 0);
        ipp_t* response = m_connection.request(request, "/");
        if (!response) {
            // The subscription is gone (cupsd restarted) or the server is away: subscribe again.
            qCDebug(lcCups) << "watcher: lost its subscription:" << m_connection.lastError();
            loseTouch();
            return false;
        }
        bool configuration = false;
        bool stateChanged = false;
        bool jobs = false;
        QList<JobReport> followedJobs;
        Event event;
        // One group of attributes an event, each group ended by a separator (an attribute without a name).
        const auto flush = [&] {
            if (event.name.startsWith(QLatin1String("job-")) && m_followed->follows(event.job.id))
                followedJobs.append(event.followed(m_connection));
            event = Event();
        };
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            const char* name = ippGetName(a);
            if (!name) {
                flush();
            } else if (std::strcmp(name, "notify-sequence-number") == 0) {
                m_sequence = qMax(m_sequence, ippGetInteger(a, 0));
            } else if (std::strcmp(name, "notify-get-interval") == 0) {
                m_serverPaceMs = qBound(CupsWatcher::pollIntervalMs, ippGetInteger(a, 0) * 1000, maxServerPaceMs);
            } else if (std::strcmp(name, "notify-subscribed-event") == 0) {
                event.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
                if (event.name == QLatin1String("printer-state-changed"))
                    stateChanged = true;
                else if (event.name.startsWith(QLatin1String("printer-")))
                    configuration = true;
                else if (event.name == QLatin1String("job-created") || event.name == QLatin1String("job-completed"))
                    jobs = true;
            } else {
                event.read(a);
            }
        }
        flush();
        ippDelete(response);
        // A printer that stopped or changed may leave a followed job waiting without an event of the job's.
        if ((stateChanged || configuration) && m_followed->any())
            m_followed->askAllAgain();
        // What the server says now of a job supersedes the events of this poll, which came before.
        for (int id : m_followed->takeUnasked()) {
            followedJobs.erase(std::remove_if(followedJobs.begin(), followedJobs.end(),
                                              [id](const JobReport& job) { return job.id == id; }),
                               followedJobs.end());
            followedJobs.append(askAboutJob(m_connection, id));
        }
        std::optional<ServerPrinters> printers;
        if (stateChanged || jobs) {
            // A printer that starts or ends a job changes its state too: only another default is a change
            // of the configuration here.
            printers = readPrinters();
            if (printers && stateChanged && serverDefaultChanged(printers->serverDefault))
                configuration = true;
        }
        report(printers, jobs, stateChanged, followedJobs);
        if (configuration)
            m_printersChanged();
        return configuration || jobs;
    }

    // Lets go of the connection while the watch sleeps for long: a server takes only so many clients
    // (cupsd 100 by default), and a connection held by every idle program would use them up.
    void sleepingFor(int ms)
    {
        if (ms > keepConnectionMs)
            m_connection.reset();
    }

    // How long the thread may sleep before the next poll: a fifth of a second while jobs wait in any
    // queue (cupsd announces no job that ends without changing its printer's state, a held job cancelled,
    // say); else, where the server announces its changes, until the subscription's renewal, and never longer
    // than a safety poll's interval; else, for a server on another machine, at the server's pace or until
    // the renewal, whichever comes first; else a fifth of a second. A watch that is not in touch with the
    // server tries again at the poll's pace.
    int msUntilNextPoll(bool announced) const
    {
        if (!m_subscription)
            return qMax(CupsWatcher::pollIntervalMs, int(m_nextSubscription.remainingTime()));
        const qint64 untilRenewal = qMax(qint64(0), m_renewal.remainingTime());
        // A server on another machine has jobs of many programs waiting nearly always: it is asked five
        // times a second only for a while after this program sent one.
        if (m_jobsWaiting && (!m_remote || !m_ownJobWindow.hasExpired()))
            return CupsWatcher::pollIntervalMs;
        if (announced)
            return int(qMin(untilRenewal, qint64(safetyPollMs)));
        if (m_remote)
            return int(qMin(untilRenewal, qint64(m_serverPaceMs)));
        return CupsWatcher::pollIntervalMs;
    }

private:
    // A server that is away is asked again at the next poll, so the watch resumes as soon as it is back.
    // One that answers and refuses the subscription (its limit of subscriptions reached, say) is asked less
    // and less often, up to once a minute, instead of five times a second for good.
    void backOff()
    {
        if (!m_connection.refused() && !m_answeredWithoutId)
            return;
        const int delayMs = CupsWatcher::pollIntervalMs << qMin(m_refusals++, 9);
        m_nextSubscription.setRemainingTime(qMin(delayMs, maxSubscriptionDelayMs));
        qCDebug(lcCups) << "watcher: the server refused a subscription:" << m_connection.lastError() << "- next try in"
                        << qMin(delayMs, maxSubscriptionDelayMs) << "ms";
    }

    // The subscription is gone: the program hears at once that the printers may be out of reach (a server that
    // went away is then shown as such), and again once the watch is back in touch.
    void loseTouch()
    {
        m_subscription = 0;
        if (!std::exchange(m_outOfTouch, true))
            m_printersChanged();
    }

    // Whether the server's default printer is another than when last asked (or was never asked for).
    bool serverDefaultChanged(const QString& current)
    {
        const bool changed = !m_serverDefault || *m_serverDefault != current;
        m_serverDefault = current;
        return changed;
    }

    bool subscribe()
    {
        ipp_t* request = newRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
        ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
        ippAddStrings(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", int(std::size(watchedEvents)),
                      nullptr, watchedEvents);
        ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
        m_answeredWithoutId = false;
        ipp_t* response = m_connection.request(request, "/");
        if (!response)
            return false;
        ipp_attribute_t* id = ippFindAttribute(response, "notify-subscription-id", IPP_TAG_INTEGER);
        m_answeredWithoutId = !id;
        if (m_answeredWithoutId)
            qCDebug(lcCups) << "watcher: the server answered the subscription without its id";
        if (id) {
            m_subscription = ippGetInteger(id, 0);
            m_sequence = 0;
            m_lease = grantedLease();
            m_renewal.setRemainingTime(m_lease * 1000 / 2);
        }
        ippDelete(response);
        return m_subscription != 0;
    }

    // A server may grant a shorter lease than asked for (cupsd's MaxLeaseDuration); it says which only when
    // asked about the subscription.
    int grantedLease()
    {
        ipp_t* request = newRequest(IPP_OP_GET_SUBSCRIPTION_ATTRIBUTES);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", m_subscription);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "notify-lease-duration");
        int lease = leaseSeconds;
        if (ipp_t* response = m_connection.request(request, "/")) {
            const int granted = ippGetInteger(ippFindAttribute(response, "notify-lease-duration", IPP_TAG_INTEGER), 0);
            if (granted > 0)
                lease = qMin(granted, leaseSeconds);
            ippDelete(response);
        }
        return lease;
    }

    void renew()
    {
        ipp_t* request = newRequest(IPP_OP_RENEW_SUBSCRIPTION);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", m_subscription);
        ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", leaseSeconds);
        ipp_t* response = m_connection.request(request, "/");
        if (response) {
            m_renewal.setRemainingTime(m_lease * 1000 / 2);
        } else {
            qCDebug(lcCups) << "watcher: could not renew its subscription:" << m_connection.lastError();
            // Events may have been missed before a new subscription: the next one reports a change.
            loseTouch();
        }
        ippDelete(response);
    }

    // Every printer's job count and status, and the server's default printer, in one request.
    std::optional<ServerPrinters> readPrinters()
    {
        std::vector<const char*> wanted = {"printer-name", "printer-type", "queued-job-count"};
        const auto& statusNames = CupsStatusReader::attributes();
        wanted.insert(wanted.end(), statusNames.begin(), statusNames.end());
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()), nullptr,
                      wanted.data());
        ipp_t* response = m_connection.request(request, "/");
        if (!response) {
            qCDebug(lcCups) << "watcher: no printer states:" << m_connection.lastError();
            return std::nullopt;
        }
        // One group of attributes a printer, in no fixed order within the group.
        ServerPrinters printers;
        QString printer;
        int queued = 0;
        bool isDefault = false;
        CupsStatusReader reader;
        const auto flush = [&] {
            if (!printer.isEmpty()) {
                printers.jobCounts.insert(printer, queued);
                printers.statuses.insert(printer, reader.status());
                if (isDefault)
                    printers.serverDefault = printer;
            }
            printer.clear();
            queued = 0;
            isDefault = false;
            reader = CupsStatusReader();
        };
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            const char* name = ippGetName(a);
            if (!name)
                flush();
            else if (std::strcmp(name, "printer-name") == 0)
                printer = QString::fromUtf8(ippGetString(a, 0, nullptr));
            else if (std::strcmp(name, "queued-job-count") == 0)
                queued = ippGetInteger(a, 0);
            else if (std::strcmp(name, "printer-type") == 0)
                isDefault = ippGetInteger(a, 0) & CUPS_PRINTER_DEFAULT;
            else
                reader.read(a);
        }
        flush();
        ippDelete(response);
        return printers;
    }

    // Hands what was read to the user-interface thread: the job counts where jobs came or went, the
    // statuses where a printer's state changed, and what became of the jobs followed.
    void report(const std::optional<ServerPrinters>& printers, bool jobs, bool states,
                const QList<JobReport>& followedJobs)
    {
        CupsWatcher::Report report;
        report.jobs = followedJobs;
        if (printers) {
            m_jobsWaiting = std::any_of(printers->jobCounts.cbegin(), printers->jobCounts.cend(),
                                        [](int count) { return count > 0; });
            if (jobs)
                report.jobCounts = printers->jobCounts;
            if (states)
                report.statuses = printers->statuses;
        }
        if (!report.jobCounts && report.statuses.isEmpty() && report.jobs.isEmpty())
            return;
        QMetaObject::invokeMethod(
            qApp,
            [handler = m_report, report] {
                if (*handler)
                    (*handler)(report);
            },
            Qt::QueuedConnection);
    }

    CupsConnection m_connection;
    std::function<void()> m_printersChanged;
    std::shared_ptr<CupsWatcher::ReportHandler> m_report;
    std::shared_ptr<FollowedJobs> m_followed;
    bool m_outOfTouch;  // a request failed since the last subscription (or before the watch began)
    int m_subscription = 0;
    int m_sequence = 0;
    int m_lease = leaseSeconds;
    QDeadlineTimer m_renewal;
    QDeadlineTimer m_nextSubscription{0};              // a refused subscription is not asked for again before then
    int m_refusals = 0;                                // subscriptions refused in a row
    bool m_answeredWithoutId = false;                  // the last request for one was answered without an id
    bool m_jobsWaiting = false;                        // a queue held jobs when they were last counted
    bool m_remote;                                     // the server runs on another machine
    int m_serverPaceMs = CupsWatcher::pollIntervalMs;  // how often the server asks to be polled
    QDeadlineTimer m_ownJobWindow{0};                  // until then, the program's own jobs may be waiting
    std::optional<QString> m_serverDefault;            // the server's default printer when last asked
};

}  // namespace

CupsWatcher::CupsWatcher(std::function<void()> printersChanged, bool outOfTouch)
    : m_printersChanged(std::move(printersChanged)), m_report(std::make_shared<ReportHandler>()),
      m_followed(std::make_shared<FollowedJobs>()), m_wakeup(std::make_shared<Wakeup>()),
      m_signals([wakeup = m_wakeup] { wakeup->wake(); })
{
    m_thread = std::thread([printersChanged = m_printersChanged, report = m_report, followed = m_followed,
                            wakeup = m_wakeup, outOfTouch, announced = m_signals.listening()]() mutable {
        Poller poller(printersChanged, report, followed, outOfTouch);
        // A request to a server that does not answer ends with the watch, which the user-interface thread
        // waits for.
        poller.abandonWhen([wakeup] { return wakeup->stopped(); });
        bool woken = true;
        bool waitedForAnnouncement = false;
        int unannounced = 0;  // safety polls in a row that found changes no announcement had woken them for
        while (!wakeup->stopped()) {
            if (wakeup->takeOwnJob())
                poller.ownJobSent();
            const bool changes = poller.poll();
            // A server whose changes keep turning up unannounced (its D-Bus support is off, or the bus is
            // not the one it talks to) is polled at the usual pace from then on.
            unannounced = waitedForAnnouncement && !woken && changes ? unannounced + 1 : 0;
            if (unannounced == 2) {
                qCDebug(lcCups) << "watcher: changes come unannounced on the system bus; polling instead";
                announced = false;
            }
            const int waitMs = poller.msUntilNextPoll(announced);
            poller.sleepingFor(waitMs);
            waitedForAnnouncement = announced && waitMs > pollIntervalMs;
            woken = wakeup->waitFor(waitMs);
        }
    });

    m_lpOptions = lpOptionsSignature();
    QObject::connect(&m_files, &QFileSystemWatcher::fileChanged, [this] { watchLpOptions(); });
    QObject::connect(&m_files, &QFileSystemWatcher::directoryChanged, [this] { watchLpOptions(); });
    watchLpOptions();
}

CupsWatcher::~CupsWatcher()
{
    m_wakeup->stop();
    m_thread.join();
    // Reports still on their way to the user-interface thread find no one to tell.
    *m_report = nullptr;
}

void CupsWatcher::askNow()
{
    m_wakeup->wake(true);
}

void CupsWatcher::follow(int job)
{
    if (m_followed->follow(job))
        askNow();
}

void CupsWatcher::letGo(int job)
{
    m_followed->letGo(job);
}

void CupsWatcher::onReport(ReportHandler handler)
{
    *m_report = std::move(handler);
}

QString CupsWatcher::lpOptionsSignature() const
{
    QString signature;
    for (const QString& path : LpOptions::files()) {
        const QFileInfo file(path);
        signature +=
            QStringLiteral("%1:%2:%3;").arg(path).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    }
    return signature;
}

// The files are replaced whole when they change, which ends a watch on them, so their folders are watched
// as well (or, where a folder is still missing, the folder it will appear in), and the files are watched
// again after every change.
void CupsWatcher::watchLpOptions()
{
    const QString signature = lpOptionsSignature();
    if (signature != m_lpOptions) {
        m_lpOptions = signature;
        m_printersChanged();
    }
    const auto watch = [this](const QString& path) {
        if (!m_files.files().contains(path) && !m_files.directories().contains(path))
            m_files.addPath(path);
    };
    for (const QString& path : LpOptions::files()) {
        const QFileInfo file(path);
        if (file.exists())
            watch(path);
        const QString folder = file.absolutePath();
        if (QFileInfo::exists(folder))
            watch(folder);
        else if (QFileInfo::exists(QFileInfo(folder).absolutePath()))
            watch(QFileInfo(folder).absolutePath());
    }
}

}  // namespace Vandeck
