#pragma once
// What a local cupsd announces on the system bus without being asked: a queue added, removed or changed
// (its state and jobs included), a job queued or started (interface com.redhat.PrinterSpooler, which
// cupsd sends whenever it was built with D-Bus). The announcements only say that something happened;
// the watcher then asks the server what.

#include <QObject>

#include <functional>

namespace Vandeck {

class SpoolerSignals : public QObject {
    Q_OBJECT

public:
    // Listens where the server is this machine's and the system bus is there; heard() tells.
    explicit SpoolerSignals(std::function<void()> onSignal);
    bool listening() const { return m_listening; }

    // Whether the system bus can be there: the socket of its address (the environment's, else the standard
    // one) exists. Where it does not, Qt's D-Bus module, and the thread it starts, are left alone.
    static bool systemBusMayBeThere();
    // Whether the server CUPS clients talk to (CUPS_SERVER, client.conf) runs on this machine.
    static bool serverIsLocal();

private Q_SLOTS:
    void signalled();

private:
    std::function<void()> m_onSignal;
    bool m_listening = false;
};

}  // namespace Vandeck
