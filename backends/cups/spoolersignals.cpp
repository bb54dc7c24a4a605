/*
 * Subscribes one slot to the signals of a local cupsd and hands each on as a bare callback. The
 * constructor tests in turn whether the server is local, the bus socket exists and the bus
 * connects, and returns at the first that fails, so that m_listening stays false.
 */
#include "backends/cups/spoolersignals_p.h"

#include "core/logging_p.h"

#include <QDBusConnection>
#include <QFileInfo>

#include <cups/cups.h>

#include <cstring>
#include <utility>

namespace Vandeck {

bool SpoolerSignals::systemBusMayBeThere()
{
    QByteArray address = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (address.isEmpty())
        address = "unix:path=/var/run/dbus/system_bus_socket";
    if (!address.startsWith("unix:path="))
        return true;  // another kind of address: D-Bus is left to try it
    // Ten characters are the prefix itself, and options after a comma are not part of the path:
    // "unix:path=/run/bus,guid=1f" tests "/run/bus".
    return QFileInfo::exists(QFile::decodeName(address.mid(10).split(',').first()));
}

SpoolerSignals::SpoolerSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal))
{
    if (!serverIsLocal())
        return;
    if (!systemBusMayBeThere()) {
        qCDebug(lcCups) << "no system bus: the watcher polls";
        return;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCDebug(lcCups) << "the system bus does not answer: the watcher polls";
        return;
    }
    m_listening = true;
    // The connect call stands left of the &&, so the remaining signals are still subscribed after
    // one has failed; m_listening ends true only if all of them were.
    for (const char* name : {"QueueChanged", "PrinterAdded", "PrinterRemoved", "JobQueuedLocal", "JobStartedLocal"})
        m_listening = bus.connect(QString(), QStringLiteral("/com/redhat/PrinterSpooler"),
                                  QStringLiteral("com.redhat.PrinterSpooler"), QString::fromLatin1(name), this,
                                  SLOT(signalled())) &&
                      m_listening;
    qCDebug(lcCups) << (m_listening ? "the watcher listens for the server's announcements on the system bus"
                                    : "the watcher cannot listen on the system bus: it polls");
}

bool SpoolerSignals::serverIsLocal()
{
    const char* server = cupsServer();
    if (server[0] == '/')
        return true;  // a domain socket
    for (const char* local : {"localhost", "127.", "[::1]", "::1"})
        if (std::strncmp(server, local, std::strlen(local)) == 0)
            return true;
    return false;
}

void SpoolerSignals::signalled()
{
    m_onSignal();
}

}  // namespace Vandeck
