#include "backends/cups/cupsprintsystem_p.h"

#include "backends/cups/cupsdocument_p.h"
#include "backends/cups/cupsjob_p.h"
#include "backends/cups/cupsstatus_p.h"
#include "backends/cups/printablefile_p.h"
#include "core/textrules_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace Vandeck {

namespace {

// A program that asked the server nothing for this long lets go of its connection.
constexpr int idleConnectionMs = 5000;
// How long choosing a printer found on the network waits for CUPS to make its queue, and how long after it
// did not the printer is taken not to answer.
constexpr int temporaryQueueWaitMs = 10000;
constexpr int unreachableForgetMs = 30000;
// A file is sent in pieces of this size, so a large one shows its progress and never sits in memory whole.
constexpr qint64 filePieceBytes = 64 * 1024;

// A destination's queue: "name/instance" prints on "name".
QString queueOf(const QString& device)
{
    return device.section(u'/', 0, 0);
}

}  // namespace

CupsPrintSystem::CupsPrintSystem()
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        m_connection.closeWhenIdle(idleConnectionMs);
}
CupsPrintSystem::~CupsPrintSystem() = default;

int CupsPrintSystem::platformId()
{
    return VER_PLATFORM_WIN32_NT;
}

const QList<CupsPrintSystem::Queue>& CupsPrintSystem::queues()
{
    if (m_queues)
        return *m_queues;
    m_queues.emplace();
    m_statuses.clear();
    // One request, asking only for what is needed: the queues and their status.
    std::vector<const char*> wanted = {"printer-name",        "printer-uri-supported",      "printer-type",
                                       "printer-uuid",        "printer-config-change-time", "device-uri",
                                       "printer-is-temporary"};
    const auto& statusNames = CupsStatusReader::attributes();
    wanted.insert(wanted.end(), statusNames.begin(), statusNames.end());
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()), nullptr,
                  wanted.data());
    ipp_t* response = m_connection.request(request, "/");
    if (!response) {
        m_queues.reset();  // try again next time
        static const QList<Queue> none;
        return none;
    }
    Queue queue;
    CupsStatusReader status;
    const auto flush = [&] {
        if (!queue.name.isEmpty()) {
            m_queues->append(queue);
            m_statuses.insert(queue.name, status.status());
        }
        queue = Queue();
        status = CupsStatusReader();
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        const char* name = ippGetName(a);
        if (!name) {
            flush();
            continue;
        }
        if (std::strcmp(name, "printer-name") == 0)
            queue.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (std::strcmp(name, "printer-uri-supported") == 0)
            queue.uri = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (std::strcmp(name, "printer-type") == 0)
            queue.isDefault = ippGetInteger(a, 0) & CUPS_PRINTER_DEFAULT;
        else if (std::strcmp(name, "printer-uuid") == 0)
            queue.stamp.uuid = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (std::strcmp(name, "printer-config-change-time") == 0)
            queue.stamp.configChanged = ippGetInteger(a, 0);
        else if (std::strcmp(name, "device-uri") == 0)
            queue.deviceUri = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (std::strcmp(name, "printer-is-temporary") == 0)
            queue.temporary = ippGetBoolean(a, 0);
        else
            status.read(a);
    }
    flush();
    ippDelete(response);
    return *m_queues;
}

const CupsPrintSystem::Queue* CupsPrintSystem::queueNamed(const QString& device)
{
    const QByteArray wanted = queueOf(device).toUtf8();
    for (const Queue& queue : queues())
        if (sameIgnoringAsciiCase(queue.name.toUtf8(), wanted))
            return &queue;
    return nullptr;
}

QString CupsPrintSystem::asListed(const QString& device)
{
    const QByteArray wanted = device.toUtf8();
    for (const PrinterEntry& entry : printers())
        if (sameIgnoringAsciiCase(entry.name.toUtf8(), wanted))
            return entry.name;
    return device;
}

const LpOptions& CupsPrintSystem::lpOptions()
{
    if (!m_lpOptions)
        m_lpOptions = LpOptions::read();
    return *m_lpOptions;
}

CupsDiscovery* CupsPrintSystem::discovery()
{
    if (!std::exchange(m_discoveryTried, true)) {
        const QString setting = qEnvironmentVariable("VANDECK_DISCOVERY").toLower();
        const bool off =
            setting == QLatin1String("off") || setting == QLatin1String("0") || setting == QLatin1String("no");
        if (!off)
            m_discovery = std::make_unique<CupsDiscovery>([this] {
                if (PrintSystemListener* listener = m_listener.load())
                    listener->printersChanged();
            });
    }
    return m_discovery.get();
}

void CupsPrintSystem::settleDiscovery(int maxMs)
{
    if (discovery())
        m_discovery->waitForFirstLook(maxMs);
}

bool CupsPrintSystem::installedAs(const CupsDiscovery::Found& printer)
{
    const QByteArray name = printer.name.toUtf8();
    for (const Queue& queue : queues())
        if (!queue.temporary &&
            (sameIgnoringAsciiCase(queue.name.toUtf8(), name) ||
             (!printer.serviceName.isEmpty() &&
              CupsDiscovery::serviceOf(queue.deviceUri).compare(printer.serviceName, Qt::CaseInsensitive) == 0)))
            return true;
    return false;
}

QStringList CupsPrintSystem::instancesOf(const QString& printer)
{
    QStringList instances;
    for (const LpDestination& destination : lpOptions().destinations)
        if (destination.name.contains(u'/') &&
            sameIgnoringAsciiCase(queueOf(destination.name).toUtf8(), printer.toUtf8()))
            instances.append(printer + destination.name.mid(destination.name.indexOf(u'/')));
    instances.sort();
    return instances;
}

QList<PrinterEntry> CupsPrintSystem::printers()
{
    // The installed queues at once; the printers found on the network as they are found (each find is a
    // configuration change, which lists them anew). A temporary queue is listed as the printer found, while
    // it is found.
    QList<PrinterEntry> entries;
    const auto add = [&](const QString& name) {
        entries.append({name, QString()});
        for (const QString& instance : instancesOf(name))
            entries.append({instance, QString()});
    };
    for (const Queue& queue : queues())
        if (!queue.temporary)
            add(queue.name);
    if (discovery())
        for (const CupsDiscovery::Found& printer : m_discovery->printers())
            if (!installedAs(printer))
                add(printer.name);
    return entries;
}

bool CupsPrintSystem::makeTemporaryQueue(const QString& device)
{
    const QString printer = queueOf(device);
    if (m_unreachable.contains(printer) && !m_unreachable[printer].hasExpired())
        return false;  // it did not answer a moment ago: the program does not wait for it again
    const std::optional<CupsDiscovery::Found> found = m_discovery ? foundOnNetwork(device) : std::nullopt;
    if (!found)
        return false;
    // cupsd takes minutes over a printer that does not answer: the making is waited for a few seconds, and
    // where the queue is not ready by then it goes on, and the program hears of the queue when cupsd
    // announces it. Asked for again meanwhile, the same making is waited for.
    if (!m_making || m_making->name() != found->name || m_making->over()) {
        m_making.reset();
        m_making = std::make_unique<TemporaryQueue>(found->name, found->deviceUri, found->info);
    }
    const bool made = m_making->waitReady(temporaryQueueWaitMs);
    m_queues.reset();  // the list holds it now
    if (!made || !queueNamed(device)) {
        m_unreachable[printer] = QDeadlineTimer(unreachableForgetMs);
        refuse(QCoreApplication::translate("Vandeck", "The network printer %1 does not answer").arg(printer));
        return false;
    }
    m_unreachable.remove(printer);
    return true;
}

QString CupsPrintSystem::defaultPrinter()
{
    // As CUPS decides: LPDEST, then PRINTER, then the lpoptions files, then the server.
    for (const char* variable : {"LPDEST", "PRINTER"})
        if (const QString named = qEnvironmentVariable(variable); !named.isEmpty() && named != QLatin1String("lp"))
            return asListed(named);
    if (!lpOptions().defaultDestination.isEmpty())
        return asListed(lpOptions().defaultDestination);
    for (const Queue& queue : queues())
        if (queue.isDefault)
            return queue.name;
    return QString();
}

TPrinterStatus CupsPrintSystem::printerStatus(const QString& device)
{
    if (const Queue* queue = queueNamed(device))
        return m_statuses.value(queue->name);
    // No list at all: the server cannot be reached. A printer found on the network has no queue yet, and
    // nobody has asked it.
    return m_queues ? TPrinterStatus() : TPrinterStatus::unreachable(m_connection.lastError());
}

bool CupsPrintSystem::openPrinter(const QString& device)
{
    return queueNamed(device) || foundOnNetwork(device).has_value();
}

std::optional<CupsDiscovery::Found> CupsPrintSystem::foundOnNetwork(const QString& device)
{
    if (!discovery())
        return std::nullopt;
    const QByteArray wanted = queueOf(device).toUtf8();
    for (const CupsDiscovery::Found& printer : m_discovery->printers())
        if (sameIgnoringAsciiCase(printer.name.toUtf8(), wanted))
            return printer;
    return std::nullopt;
}

std::shared_ptr<CupsPrinterModel> CupsPrintSystem::model(const QString& device)
{
    const Queue* queue = queueNamed(device);
    if (!queue && makeTemporaryQueue(device))
        queue = queueNamed(device);
    if (!queue)
        return nullptr;
    if (const auto read = m_models.value(queue->name))
        return read;
    auto loaded = CupsPrinterModel::load(m_connection, queue->name, queue->uri, queue->stamp);
    if (loaded)
        m_models.insert(queue->name, loaded);
    return loaded;
}

CupsOptions CupsPrintSystem::savedOptions(const QString& device)
{
    const LpDestination* destination = lpOptions().find(device);
    return destination ? destination->options : CupsOptions();
}

std::optional<DEVMODE> CupsPrintSystem::defaultDevMode(const QString& device, const QString&)
{
    const auto queueModel = model(device);
    if (!queueModel)
        return std::nullopt;
    return queueModel->defaultDevMode(savedOptions(device));
}

DriverCapabilities CupsPrintSystem::capabilities(const QString& device, const QString&, const DEVMODE*)
{
    if (const auto queueModel = model(device))
        return queueModel->capabilities();
    DriverCapabilities none;
    none.failed.fill(true);
    return none;
}

std::unique_ptr<DeviceContext> CupsPrintSystem::createContext(const QString& device, const QString&,
                                                              const DEVMODE* devMode, ContextKind kind)
{
    auto queueModel = model(device);
    if (!queueModel)
        return nullptr;
    const DEVMODE settings = devMode ? *devMode : queueModel->defaultDevMode(savedOptions(device));
    return std::make_unique<CupsContext>(*this, device, std::move(queueModel), settings, kind);
}

void CupsPrintSystem::invalidate()
{
    m_connection.retry();
    m_queues.reset();
    m_lpOptions.reset();
    m_models.clear();
}

void CupsPrintSystem::startWatching(PrintSystemListener& listener)
{
    if (m_listener)
        return;
    m_listener = &listener;
    watcher();
}

void CupsPrintSystem::stopWatching()
{
    m_listener = nullptr;
    releaseWatcher();
}

void CupsPrintSystem::releaseWatcher()
{
    if (!m_watcher || m_listener || !m_followers.empty())
        return;
    if (!m_reporting) {
        m_watcher.reset();
        return;
    }
    // Someone let go while being told a report (a window closed on a job's end): the watcher goes once the
    // report is done, not from under it.
    QMetaObject::invokeMethod(
        qApp,
        [this, alive = std::weak_ptr<bool>(m_alive)] {
            if (!alive.expired())
                releaseWatcher();
        },
        Qt::QueuedConnection);
}

CupsWatcher& CupsPrintSystem::watcher()
{
    if (m_watcher)
        return *m_watcher;
    m_watcher = std::make_unique<CupsWatcher>(
        [this] {
            if (PrintSystemListener* listener = m_listener.load())
                listener->printersChanged();
        },
        !m_connection.lastError().isEmpty());
    m_watcher->onReport([this](const CupsWatcher::Report& report) { takeReport(report); });
    return *m_watcher;
}

void CupsPrintSystem::takeReport(const CupsWatcher::Report& report)
{
    const QScopedValueRollback<bool> reporting(m_reporting, true);
    PrintSystemListener* listener = m_listener.load();
    if (report.jobCounts && listener)
        listener->jobCountsChanged(*report.jobCounts);
    QStringList changed;
    for (auto status = report.statuses.cbegin(); status != report.statuses.cend(); ++status)
        if (m_statuses.value(status.key()) != status.value()) {
            m_statuses.insert(status.key(), status.value());
            changed.append(status.key());
        }
    if (!changed.isEmpty() && listener)
        listener->printerStatusChanged(changed);
    for (const JobReport& job : report.jobs) {
        // Each follower is looked up as it is told: one told before it may have let go of it meanwhile.
        std::vector<quint64> keys;
        for (const auto& [key, follower] : m_followers)
            if (follower.id == job.id)
                keys.push_back(key);
        for (const quint64 key : keys) {
            const auto follower = m_followers.find(key);
            if (follower == m_followers.end())
                continue;
            // A number the server gave again, after it lost its jobs, to a job on another queue is not this job.
            const QString queue = queueOf(follower->second.printer);
            const bool same = job.queue.isEmpty() || sameIgnoringAsciiCase(job.queue.toUtf8(), queue.toUtf8());
            const TJobStatus status = same ? TJobStatus(job.state, job.reasons, job.message,
                                                        job.printer ? *job.printer : m_statuses.value(queue))
                                           : TJobStatus();
            const auto onChange = follower->second.onChange;  // the follower may go while it is told
            onChange(status);
        }
    }
}

namespace {

// Lets go of the job when the follower drops it.
class CupsJobFollowing final : public JobFollowing {
public:
    explicit CupsJobFollowing(std::function<void()> letGo) : m_letGo(std::move(letGo)) {}
    ~CupsJobFollowing() override { m_letGo(); }

private:
    std::function<void()> m_letGo;
};

}  // namespace

std::unique_ptr<JobFollowing> CupsPrintSystem::followJob(const TPrintJob& job,
                                                         std::function<void(const TJobStatus&)> onChange)
{
    if (!job.isValid())
        return nullptr;
    const quint64 key = ++m_lastFollower;
    m_followers[key] = {job.id(), job.printer(), std::move(onChange)};
    watcher().follow(job.id());
    // A following may outlive the print system (a program that made another printer object).
    return std::make_unique<CupsJobFollowing>([this, key, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired())
            return;
        const auto follower = m_followers.find(key);
        if (m_watcher)
            m_watcher->letGo(follower->second.id);
        m_followers.erase(follower);
        releaseWatcher();
    });
}

QString CupsPrintSystem::whyStopped(const QString& device)
{
    const Queue* queue = queueNamed(device);
    if (!queue)
        return QString();
    static const char* const wanted[] = {"printer-state", "printer-state-message"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue->uri.toUtf8().constData());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = m_connection.request(request, "/");
    if (!response)
        return QString();  // the job's own request says what is wrong
    QString reason;
    if (ippGetInteger(ippFindAttribute(response, "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED) {
        reason = QCoreApplication::translate("Vandeck", "Cannot print on %1: the queue is stopped").arg(device);
        const QString message =
            QString::fromUtf8(
                ippGetString(ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT), 0, nullptr))
                .simplified();
        if (!message.isEmpty())
            reason += QStringLiteral(" (%1)").arg(message);
        reason += QCoreApplication::translate(
            "Vandeck", "; nothing was sent. Print again once the queue is started, or on another printer");
    }
    ippDelete(response);
    return reason;
}

int CupsPrintSystem::submit(const QString& device, const QString& title, const CupsOptions& options,
                            const QByteArray& pdf)
{
    bool sent = false;
    const auto wholeDocument = [&](QString*) { return std::exchange(sent, true) ? QByteArray() : pdf; };
    return sendJob(device, title, options, CUPS_FORMAT_PDF, pdf.size(), wholeDocument, {});
}

namespace {

// cupsd refuses more copies than the queue makes ("Bad copies value"), after the job was begun: the limit is
// said before. Empty where the copies are within it.
QString copiesBeyondTheLimit(http_t* http, CupsPrinterModel& queue, const CupsOptions& options)
{
    ipp_attribute_t* range = cupsFindDestSupported(http, queue.dest(), queue.info(), "copies");
    if (!range)
        return QString();
    int most = 0;
    ippGetRange(range, 0, &most);
    const int copies = optionValue(options, QStringLiteral("copies")).toInt();
    if (most <= 0 || copies <= most)
        return QString();
    return QCoreApplication::translate("Vandeck", "%1 makes at most %2 copies of a job, not %3")
        .arg(queue.name())
        .arg(most)
        .arg(copies);
}

}  // namespace

QString CupsPrintSystem::lastError() const
{
    const bool refusedLast = !m_refusal.why.isEmpty() && m_refusal.recorded == m_connection.recorded();
    return refusedLast ? m_refusal.why : m_connection.lastError();
}

int CupsPrintSystem::sendJob(const QString& device, const QString& title, const CupsOptions& options,
                             const QByteArray& format, qint64 size, const DocumentPieces& nextPiece,
                             const SendProgress& progress)
{
    auto queueModel = model(device);
    if (!queueModel)
        return 0;
    // A stopped queue takes a job and keeps it until someone starts the queue again, which the user printing
    // would not learn of (cupsd stops a queue whose printer failed once, and then the job may come out hours
    // later at an unattended printer): unlike lp, the job is refused, with the queue's reason, and nothing is
    // left waiting.
    if (QString stopped = whyStopped(device); !stopped.isEmpty()) {
        refuse(stopped);
        return 0;
    }
    http_t* http = m_connection.get();
    if (!http)
        return 0;
    if (const QString beyond = copiesBeyondTheLimit(http, *queueModel, options); !beyond.isEmpty()) {
        refuse(beyond);
        return 0;
    }
    const QByteArray titleText = title.isEmpty() ? QByteArrayLiteral("Document") : title.toUtf8();
    CupsJob job(m_connection, http, device);
    ipp_status_t created = job.create(*queueModel, titleText, options);
    if (created == IPP_STATUS_ERROR_NOT_FOUND && foundOnNetwork(device).has_value()) {
        // cupsd deletes a printer's temporary queue once it has been idle a while, and announces nothing:
        // the queue is made again for the job.
        m_models.remove(queueModel->name());
        m_queues.reset();
        if ((queueModel = model(device)))
            created = job.create(*queueModel, titleText, options);
    }
    if (created <= IPP_STATUS_OK_EVENTS_COMPLETE && job.send(titleText, format, size, nextPiece, progress)) {
        // The job's count shows as soon as it is there, wherever the server is.
        if (m_watcher)
            m_watcher->askNow();
        return job.id();
    }
    // A job begun and not whole is no job: the document broken off with the connection, the job cancelled, so
    // that no part of it is printed.
    const QString why = job.error();
    m_connection.reset();
    job.cancel();
    refuse(why);
    return 0;
}

JobOptions CupsPrintSystem::jobOptions(const QString& device, const QString&, const DEVMODE& devMode)
{
    const auto queueModel = model(device);
    return queueModel ? fileJobOptions(*queueModel, devMode, savedOptions(device)) : JobOptions();
}

CupsOptions CupsPrintSystem::fileJobOptions(const CupsPrinterModel& queueModel, const DEVMODE& devMode,
                                            const CupsOptions& saved)
{
    CupsOptions options = queueModel.jobOptions(devMode, saved);
    // A file's pages are turned by the server; a document drawn here was turned as it was drawn.
    if (devMode.dmOrientation == DMORIENT_LANDSCAPE)
        options.append({QStringLiteral("orientation-requested"), QStringLiteral("4")});
    return options;
}

QString CupsPrintSystem::fileFormat(const QString& device, const QString&, const QString& fileName)
{
    const PrintableFile file(fileName);
    return formatOf(device, fileName, file);
}

QString CupsPrintSystem::formatOf(const QString& device, const QString& fileName, const PrintableFile& file)
{
    const auto queueModel = model(device);
    if (!queueModel)
        return QString();
    if (!file.whyNot().isEmpty()) {
        refuse(QCoreApplication::translate("Vandeck", "Cannot print %1: %2").arg(fileName, file.whyNot()));
        return QString();
    }
    // The file's own type where the queue takes it, else the nearest more general one that it takes (a C
    // source goes as plain text); never the type of any data at all, which would print a file's bytes as
    // they are, and never the text of a markup document (an SVG picture, a web page) in place of what it
    // shows.
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, file.device());
    QStringList candidates{type.name()};
    if (!type.inherits(QStringLiteral("application/xml")) && !type.inherits(QStringLiteral("text/html")))
        candidates += type.allAncestors();
    const QStringList taken = queueModel->documentFormats();
    for (const QString& candidate : candidates)
        if (candidate != QLatin1String("application/octet-stream") && (taken.contains(candidate) || taken.isEmpty()))
            return candidate;
    refuse(QCoreApplication::translate("Vandeck", "%1 is a file of the type %2 (%3), which %4 cannot "
                                                  "print; nothing was sent")
               .arg(QFileInfo(fileName).fileName(), type.comment(), type.name(), queueModel->name()));
    return QString();
}

int CupsPrintSystem::printFile(const QString& device, const QString&, const DEVMODE& devMode, const QString& fileName,
                               const QString& title, const SendProgress& progress)
{
    const PrintableFile file(fileName);
    const QString format = formatOf(device, fileName, file);
    const auto queueModel = model(device);
    if (format.isEmpty() || !queueModel)
        return 0;
    QIODevice* content = file.device();
    const auto pieces = [&](QString* why) {
        QByteArray piece = content->read(filePieceBytes);
        if (piece.isEmpty() && !content->atEnd())
            *why = QCoreApplication::translate("Vandeck", "Cannot read %1: %2").arg(fileName, content->errorString());
        return piece;
    };
    return sendJob(device, title.isEmpty() ? QFileInfo(fileName).fileName() : title,
                   fileJobOptions(*queueModel, devMode, savedOptions(device)), format.toUtf8(), file.size(), pieces,
                   progress);
}

bool CupsPrintSystem::saveInstance(const QString& device, const QString& instance, const DEVMODE& devMode)
{
    const Queue* queue = queueNamed(device);
    const auto queueModel = model(device);
    if (!queue || !queueModel)
        return false;
    if (instance.isEmpty() || instance.contains(u'/') || !QStringView(instance).isValidUtf16() ||
        std::any_of(instance.begin(), instance.end(), [](QChar c) { return c.isSpace() || c.unicode() < 0x20; })) {
        refuse(QCoreApplication::translate(
                   "Vandeck", "An instance's name is a word of UTF-8 text without blanks or slashes: \"%1\"")
                   .arg(instance));
        return false;
    }
    // The settings replace the instance's own options of the same settings; its other options (a layout of
    // pages, say) stay. Options saved for the queue apply to its instances anyway.
    const QString destination = queue->name + u'/' + instance;
    const LpOptions saved = LpOptions::read();
    const LpDestination* existing = saved.find(destination);
    QString why;
    if (!LpOptions::saveUserDestination(
            destination, fileJobOptions(*queueModel, devMode, existing ? existing->options : CupsOptions()), &why)) {
        refuse(why);
        return false;
    }
    m_lpOptions.reset();  // listed from now on
    return true;
}

}  // namespace Vandeck
