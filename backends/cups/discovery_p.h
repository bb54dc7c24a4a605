#pragma once
// The printers that DNS-SD finds on the network (driverless IPP printers, other machines' shared queues),
// named as libcups names them: the names `lpstat -e` shows and `lp -d` takes. They are looked for on a thread
// of their own, so nobody waits for the network. Where avahi runs, its announcements of a printer appearing
// or going away (on the system bus) start a new look, whose result replaces the last one; the owner learns
// of every change. Where avahi does not run, there is nothing to find and nothing is looked for.

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Vandeck {

class CupsDiscovery : public QObject {
    Q_OBJECT

public:
    struct Found {
        QString name;         // as libcups names it
        QString serviceName;  // its DNS-SD instance name ("Office Printer")
        QString deviceUri;    // where it prints ("dnssd://Office%20Printer._ipp._tcp.local/"), to make its queue
        QString info;         // its description
    };

    // Whether avahi runs on the system bus, so that anything can be found.
    static bool avahiRuns();

    // Starts looking; changed runs on the discovery's thread after what was found changed.
    explicit CupsDiscovery(std::function<void()> changed);
    ~CupsDiscovery() override;
    CupsDiscovery(const CupsDiscovery&) = delete;
    CupsDiscovery& operator=(const CupsDiscovery&) = delete;

    // Waits, at most ms, for the first look to end (for a program that shows a list once, and has no event
    // loop to learn of later finds).
    void waitForFirstLook(int ms);
    // What the last look found.
    QList<Found> printers() const;

    // The DNS-SD instance a device URI names ("dnssd://Office%20Printer._ipp._tcp.local/" names "Office
    // Printer"); empty where it names none.
    static QString serviceOf(const QString& deviceUri);

private Q_SLOTS:
    void lookAgain();

private:
    void browse();
    void run();

    std::function<void()> m_changed;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_looking = true;                                               // a look is asked for
    bool m_inLook = false;                                               // a look is under way
    bool m_looked = false;                                               // a look has ended
    alignas(std::atomic_ref<int>::required_alignment) int m_cancel = 0;  // tells libcups to stop looking
    QList<Found> m_found;
    std::thread m_thread;
};

}  // namespace Vandeck
