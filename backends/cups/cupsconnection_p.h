#pragma once
// A connection to the CUPS server that the environment names (CUPS_SERVER, client.conf), made on first use
// and made again after a failure. Every request has a bounded time: a server that is down or does not answer
// ends in an error, never in a hang: a request, with all its waits, is given up on once it has lasted
// requestTimeoutMs (which keeps the user-interface thread's wait on a server that accepts and never answers
// under three seconds in all). A server that let a request time out is given up on for a while, so the
// requests that would follow fail at once instead of each waiting out its own time.

#include <QDeadlineTimer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

#include <cups/cups.h>

namespace Vandeck {

class CupsConnection {
public:
    CupsConnection();
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // The connection, or nullptr when the server cannot be reached (lastError() says why).
    http_t* get();
    // Sends request (which it frees) to resource; the response, or nullptr with lastError() set. A response
    // whose status is an error also counts as a failure.
    ipp_t* request(ipp_t* request, const char* resource);
    // libcups's view of a destination's capabilities (cupsCopyDestInfo), or nullptr (lastError() says why).
    cups_dinfo_t* destInfo(cups_dest_t* dest);
    // One of the server's files ("/printers/Q.ppd"), up to largest bytes; with ifModifiedSince (a
    // Last-Modified the server gave before), only where it changed since then.
    struct File {
        enum Outcome { Failed, Fetched, Unchanged, Absent } outcome = Failed;
        QByteArray body;
        QByteArray lastModified;  // the server's, as it gave it
    };
    // A file larger than largest is taken as none (Absent). Failed leaves lastError() set: a server that did
    // not answer, ended the file early, or answered anything else than the file, "not modified" or "not
    // found". A server that does not answer, or ends the file early, has its connection closed, as after a
    // request.
    File file(const QByteArray& resource, qint64 largest, const QByteArray& ifModifiedSince = {});
    // The server's time (seconds since the epoch) of its last answer; 0 where unknown.
    qint64 answeredAt() const { return m_answeredAt; }
    // Forgets the connection after an error on it, so the next use connects again.
    void reset();
    // Closes the connection once it has not been used for ms, from the event loop of the thread it is used
    // on: an idle program holds none of the server's connections, of which cupsd takes only so many.
    void closeWhenIdle(int ms);
    // Forgets that the server did not answer, so the next use tries it again at once.
    void retry();
    const QString& lastError() const { return m_lastError; }
    // The last request failed because the server answered it with an error, rather than not answering.
    bool refused() const { return m_refused; }
    // Records what failed, with the reason libcups gives; where the server did not answer, the time-out
    // (and what, where given).
    void setError(const QString& what);
    // The same with the reason given (libcups's can be "successful-ok" where the server went away).
    void setError(const QString& what, const QString& reason);
    // Counts what was recorded: each request's end, and each failure. A failure of the connection's user
    // (a file it cannot print, say) recorded when the count stood where it stands is the later one.
    quint64 recorded() const { return m_recorded; }
    // Starts the time of a request on the connection: a step of libcups's own on get()'s connection (a
    // document's piece sent, say) is given requestTimeoutMs from here. request() and file() start their own.
    void begin();
    // A request under way ends as timed out once abandoned() is true (the watch on another thread ends, say);
    // it is asked between waits of a tenth of a second.
    void abandonWhen(std::function<bool()> abandoned) { m_abandoned = std::move(abandoned); }

    static constexpr int connectTimeoutMs = 3000;
    static constexpr int requestTimeoutMs = 2000;
    static constexpr int giveUpMs = 10000;

private:
    static int timedOut(http_t* http, void* connection);
    // Starts a request's time, libcups asking whether to wait on after every sliceSeconds of waiting.
    void start(double sliceSeconds);
    ipp_t* exchange(http_t* http, ipp_t* request, const char* resource, QString& reason);
    static ssize_t readBody(http_t* http, qint64 largest, QByteArray& body);
    static ipp_t* decoded(const QByteArray& body);
    QString server() const;
    void record(const QString& error);

    http_t* m_http = nullptr;
    qint64 m_answeredAt = 0;
    QString m_lastError;
    quint64 m_recorded = 0;
    bool m_timedOut = false;  // the last wait on the server ran out of time
    bool m_refused = false;
    QDeadlineTimer m_silent{0};  // until then the server is taken to be silent
    QDeadlineTimer m_deadline;   // of the request under way
    std::function<bool()> m_abandoned;
    std::unique_ptr<QTimer> m_idle;
};

}  // namespace Vandeck
