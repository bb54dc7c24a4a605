/*
 * Turns the print server's D-Bus announcements into calls of one callback. The constructor
 * connects the signals to signalled(), which runs the callback without passing on what was
 * announced. For a remote server, or without a system bus, it returns before connecting anything.
 */
#include "platform/cups/spoolersignals.h"

#include "platform/logging.h"

#include <QDBusConnection>

#include <cups/cups.h>

#include <cstring>
#include <utility>

namespace Vandeck {

SpoolerSignals::SpoolerSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal))
{
    if (!serverIsLocal())
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCDebug(lcCups) << "no system bus: the watcher polls";
        return;
    }
    m_listening = true;
    // connect() stands before the && so that it runs for each name even after an earlier one
    // failed; m_listening stays true only if every connection succeeded.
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
