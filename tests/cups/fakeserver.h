#pragma once
// A server of the tests' own making that speaks HTTP on loopback, on a thread of its own, and answers each
// request as the test says: refusals in a set order, dates and "not modified" answers that a real cupsd
// gives only by chance, connections closed after an answer. The print system's connection, the queue-file
// cache and the watcher are tested against it. Every request is kept, with when it came.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <cups/ipp.h>

namespace Vandeck {

struct FakeRequest {
    QByteArray method;                    // "GET", "POST"
    QByteArray path;                      // "/printers/Q.ppd"
    QMap<QByteArray, QByteArray> fields;  // the header's fields, their names in lower case
    QByteArray body;
    int operation = 0;  // of an IPP request
    qint64 atMs = 0;    // since the server started
};

class FakeServer : public QThread {
public:
    // Returns the whole answer (status line, fields, body). An answer with "Connection: close" is followed
    // by the server closing the connection.
    using Handler = std::function<QByteArray(const FakeRequest&)>;

    // Served on a thread of its own (for code that waits on the server), or by the event loop of the thread
    // that makes it (for code on another thread, while this one waits in QTest::qWait).
    enum Thread { OwnThread, ThisThread };
    explicit FakeServer(Handler handler, Thread thread = OwnThread,
                        const QHostAddress& address = QHostAddress::LocalHost);
    ~FakeServer() override;

    bool listening() const { return m_port.load() != 0; }
    // From now on each answer's body follows its header ms later, as a busy server's may (only for a server
    // on its own thread, which the pause holds up).
    void pauseBeforeBodies(int ms) { m_bodyPauseMs = ms; }
    // "HOST:PORT", as CUPS_SERVER takes it.
    QByteArray address() const;
    QList<FakeRequest> requests() const;

    // An HTTP answer with a body and further fields ("Date: ...").
    static QByteArray answer(const QByteArray& status, const QByteArray& body = {},
                             const QList<QByteArray>& fields = {});
    // An IPP answer to request with status, and the attributes that add puts in.
    static QByteArray ippAnswer(const FakeRequest& request, ipp_status_t status,
                                const std::function<void(ipp_t*)>& add = {});

private:
    struct Listener;
    std::unique_ptr<Listener> listen();
    void run() override;

    // The standard library's locks rather than Qt's, which ThreadSanitizer does not see into.
    Handler m_handler;
    QHostAddress m_address;
    std::atomic<quint16> m_port = 0;
    std::atomic<int> m_bodyPauseMs = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_started;
    bool m_listening = false;  // the thread has tried to listen
    QList<FakeRequest> m_requests;
    std::unique_ptr<Listener> m_here;  // where the server is served by the thread that made it
};

// Points libcups, and so every connection made meanwhile, at another server for as long as it lives.
class ServerInUse {
public:
    explicit ServerInUse(const QByteArray& address);
    ~ServerInUse();
    ServerInUse(const ServerInUse&) = delete;
    ServerInUse& operator=(const ServerInUse&) = delete;

private:
    QByteArray m_saved;
};

}  // namespace Vandeck
