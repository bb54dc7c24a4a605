#pragma once
// The making of a printer's temporary queue, the queue CUPS makes for a printer found on the network for as
// long as it is used. The printer's DNS-SD address is resolved here (as libcups does: cupsd can resolve it
// itself, but has been seen to abort when such a queue is deleted), then cupsd is asked to make the queue
// (CUPS-Create-Local-Printer, which it takes from this machine only); it asks the printer for its
// capabilities and keeps the queue stopped until it has them. The queue is watched until it is ready on a thread of its
// own, which stops when asked to and is joined: libcups's own making (in cupsCopyDestInfo) watches a stopped
// queue for as long as it stays stopped and cannot be told to stop, so its thread could only be left behind.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Vandeck {

class TemporaryQueue {
public:
    // Starts making the queue name, which prints on deviceUri ("dnssd://..." or "ipp://..."), described as
    // info.
    TemporaryQueue(const QString& name, const QString& deviceUri, const QString& info);
    // Stops the watch and joins its thread: at most a request to the server under way is waited for, which
    // is given up on within a tenth of a second.
    ~TemporaryQueue();
    TemporaryQueue(const TemporaryQueue&) = delete;
    TemporaryQueue& operator=(const TemporaryQueue&) = delete;

    const QString& name() const { return m_name; }
    // Waits at most ms for the queue to be ready; whether it is.
    bool waitReady(int ms);
    // Whether the making is over: the queue is ready, or cupsd would not make it, or it is no longer watched.
    bool over() const;

private:
    void run(const QByteArray& deviceUri, const QByteArray& info);
    // The printer's DNS-SD address resolved ("ipp://host.local:631/ipp/print"); empty where it cannot be.
    QByteArray resolved(const QByteArray& deviceUri);
    // Waits ms, or less where the making is to stop; false where it is.
    bool pause(int ms);
    void end(bool ready);

    const QString m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<bool> m_stopping = false;  // also read by the connection between its waits
    alignas(std::atomic_ref<int>::required_alignment) int m_cancel = 0;  // tells libcups to stop resolving
    bool m_over = false;
    bool m_ready = false;
    std::thread m_thread;
};

}  // namespace Vandeck
