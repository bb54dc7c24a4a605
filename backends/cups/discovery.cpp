#include "backends/cups/discovery_p.h"

#include "backends/cups/spoolersignals_p.h"
#include "core/logging_p.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>

#include <cups/cups.h>

namespace Vandeck {

namespace {

const QString avahiService = QStringLiteral("org.freedesktop.Avahi");
// The longest a look waits for printers to answer; libcups ends it sooner once every printer found has.
constexpr int lookMs = 5000;
constexpr int browseTimeoutMs = 2000;
// Announcements come in bursts (a printer announces each of its services): one look follows a burst.
constexpr auto burst = std::chrono::milliseconds(300);

struct Look {
    cups_dest_t* destinations = nullptr;
    int count = 0;
    QHash<QByteArray, bool> temporaryQueues;  // reported by the server
};

// Keeps what DNS-SD found, forgetting what libcups reports gone. libcups reports the server's queues first,
// then what DNS-SD finds: a printer whose device is a DNS-SD service. A found printer that CUPS has made a
// temporary queue for is reported twice, as the queue and as found, and where the user has options for it,
// both times as the queue. The server's other queues are the print system's to list.
int found(void* data, unsigned flags, cups_dest_t* destination)
{
    auto* look = static_cast<Look*>(data);
    if (destination->instance)
        return 1;
    const auto option = [&](const char* name) {
        return QByteArray(cupsGetOption(name, destination->num_options, destination->options));
    };
    const QByteArray name(destination->name);
    const bool byService = !CupsDiscovery::serviceOf(QString::fromUtf8(option("device-uri"))).isEmpty() &&
                           option("printer-uri-supported").isEmpty();
    if (!byService) {
        if (option("printer-is-temporary") != "true" || !std::exchange(look->temporaryQueues[name], true))
            return 1;  // an installed queue, or a temporary one reported for the first time
        if (cupsGetDest(destination->name, nullptr, look->count, look->destinations))
            return 1;  // found by its service already, which is the better to make its queue again from
    }
    if (flags & CUPS_DEST_FLAGS_REMOVED)
        look->count = cupsRemoveDest(destination->name, nullptr, look->count, &look->destinations);
    else
        look->count = cupsCopyDest(destination, look->count, &look->destinations);
    return 1;
}

}  // namespace

bool CupsDiscovery::avahiRuns()
{
    if (!SpoolerSignals::systemBusMayBeThere())
        return false;
    const QDBusConnection bus = QDBusConnection::systemBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(avahiService).value();
}

CupsDiscovery::CupsDiscovery(std::function<void()> changed) : m_changed(std::move(changed))
{
    // Nothing to find until avahi runs: no look costs the server a request before then.
    m_looking = avahiRuns();
    // The announcements arrive through Qt's event loop: where this thread has none, one look is all. avahi
    // that starts (or starts again) is browsed anew and looked at; avahi that stops takes what it found along.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread() &&
        SpoolerSignals::systemBusMayBeThere() && QDBusConnection::systemBus().isConnected()) {
        auto* watcher = new QDBusServiceWatcher(avahiService, QDBusConnection::systemBus(),
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            browse();
            lookAgain();
        });
        connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &CupsDiscovery::lookAgain);
        if (m_looking)
            browse();
    }
    m_thread = std::thread([this] { run(); });
}

CupsDiscovery::~CupsDiscovery()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // libcups reads the flag between its waits, without the mutex: it is written as one atomic store.
    std::atomic_ref<int>(m_cancel).store(1);
    m_wake.notify_all();
    m_thread.join();
}

void CupsDiscovery::browse()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    for (const char* type : {"_ipp._tcp", "_ipps._tcp"}) {
        // Any interface and protocol (-1), the default domain, no flags.
        // avahi answers at once; one that hangs is not waited for long on the user-interface thread.
        const QDBusReply<QDBusObjectPath> browser =
            bus.call(QDBusMessage::createMethodCall(avahiService, QStringLiteral("/"),
                                                    QStringLiteral("org.freedesktop.Avahi.Server"),
                                                    QStringLiteral("ServiceBrowserNew"))
                         << -1 << -1 << QString::fromLatin1(type) << QString() << 0u,
                     QDBus::Block, browseTimeoutMs);
        if (!browser.isValid()) {
            qCDebug(lcCups) << "discovery: avahi browses no" << type << "-" << browser.error().message();
            continue;
        }
        // What the browser announced before these connections were made, the first look finds.
        for (const char* signal : {"ItemNew", "ItemRemove"})
            bus.connect(avahiService, browser.value().path(), QStringLiteral("org.freedesktop.Avahi.ServiceBrowser"),
                        QString::fromLatin1(signal), this, SLOT(lookAgain()));
    }
}

void CupsDiscovery::lookAgain()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_looking = true;
    }
    m_wake.notify_all();
}

void CupsDiscovery::run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_looking; });
            if (m_stopping)
                return;
            // The first look at once; a later one once the burst of announcements that asked for it is over.
            if (m_looked && m_wake.wait_for(lock, burst, [this] { return m_stopping; }))
                return;
            m_looking = false;
            m_inLook = true;
        }
        Look look;
        cupsEnumDests(CUPS_DEST_FLAGS_NONE, lookMs, &m_cancel, 0, 0, found, &look);
        QList<Found> printers;
        for (int i = 0; i < look.count; ++i) {
            const cups_dest_t& destination = look.destinations[i];
            const auto option = [&](const char* name) {
                return QString::fromUtf8(cupsGetOption(name, destination.num_options, destination.options));
            };
            printers.append({QString::fromUtf8(destination.name), serviceOf(option("device-uri")), option("device-uri"),
                             option("printer-info")});
        }
        cupsFreeDests(look.count, look.destinations);
        std::sort(printers.begin(), printers.end(),
                  [](const Found& a, const Found& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
        bool changed = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return;
            QStringList before, after;
            for (const Found& printer : m_found)
                before << printer.name;
            for (const Found& printer : printers)
                after << printer.name;
            changed = before != after;
            m_looked = true;
            m_inLook = false;
            m_found = printers;
        }
        m_wake.notify_all();
        qCDebug(lcCups) << "discovery found" << printers.size() << "printers";
        if (changed)
            m_changed();
    }
}

void CupsDiscovery::waitForFirstLook(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Where avahi does not run, no look is coming.
    m_wake.wait_for(lock, std::chrono::milliseconds(ms),
                    [this] { return m_looked || m_stopping || !(m_looking || m_inLook); });
}

QList<CupsDiscovery::Found> CupsDiscovery::printers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_found;
}

QString CupsDiscovery::serviceOf(const QString& deviceUri)
{
    const qsizetype start = deviceUri.indexOf(QLatin1String("://"));
    if (start < 0)
        return QString();
    const QString host = QUrl::fromPercentEncoding(deviceUri.mid(start + 3).section(u'/', 0, 0).toUtf8());
    const qsizetype type = host.indexOf(QLatin1String("._ipp"));
    return type > 0 ? host.left(type) : QString();
}

}  // namespace Vandeck
